#pragma once

#include <QString>
#include <QVariantList>

// The texts of the main application's capture code, by key in its string
// table "Capture"; a missing key is shown as it is.
QString localizedCaptureString(const QString &key);
QString formattedCaptureString(const QString &key, const QVariantList &arguments);
