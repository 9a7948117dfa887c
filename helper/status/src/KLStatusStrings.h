#pragma once

#include <QString>
#include <QVariantList>

// The texts of the status menus and hints, by key in the helper's string
// table "StatusMenu"; a missing key is shown as it is.
QString localizedStatusString(const QString &key);
// The localized text of key as a format ("%@", "%d" …) with the arguments.
QString formattedStatusString(const QString &key, const QVariantList &arguments);
