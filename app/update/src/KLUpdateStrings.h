#pragma once

#include <QString>
#include <QVariantList>

// The texts of the update windows and alerts, from the bundle's "AppUpdate" table.
QString localizedUpdateString(const QString &key);
QString formattedUpdateString(const QString &key, const QVariantList &arguments);
