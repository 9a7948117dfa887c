#pragma once

#include <QString>
#include <QVariantList>

// The texts of device capture, by key in its string table "DeviceCapture";
// a missing key is shown as it is.
QString localizedDeviceCaptureString(const QString &key);
QString formattedDeviceCaptureString(const QString &key, const QVariantList &arguments);
