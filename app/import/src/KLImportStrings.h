#pragma once

#include <QString>
#include <QVariantList>

// The texts of "Import.strings", as formats.
QString formattedImportString(const QString &key, const QVariantList &arguments = {});
