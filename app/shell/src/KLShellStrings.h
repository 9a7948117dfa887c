#pragma once

#include <QString>
#include <QVariantList>

// The texts of the shell, looked up by key in the main bundle's string table
// ("Localizable"); a missing key is shown as it is.
QString localizedShellString(const QString &key);
// The localized text of key used as a format ("%@", "%1$@" …) with the arguments.
QString formattedShellString(const QString &key, const QVariantList &arguments);
