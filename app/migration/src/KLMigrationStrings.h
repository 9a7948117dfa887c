#pragma once

#include <QString>
#include <QVariantList>

// The texts of "Migration.strings", as formats.
QString migrationString(const QString &key, const QVariantList &arguments = {});
