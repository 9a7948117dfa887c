#pragma once

#include <QString>
#include <QVariantList>

// The texts of the top bar, by key in its string table "TopBar"; a missing key is shown as it is.
QString localizedTopBarString(const QString &key);
QString formattedTopBarString(const QString &key, const QVariantList &arguments);
