#pragma once

#include <QString>
#include <QVariantList>

// The texts of "Organize.strings", as they stand or as formats.
QString localizedOrganizeString(const QString &key);
QString formattedOrganizeString(const QString &key, const QVariantList &arguments);
