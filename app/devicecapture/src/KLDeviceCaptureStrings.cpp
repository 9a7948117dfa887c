/*
 * Looks up the texts of device capture in the main bundle; the formatted variant fills the
 * arguments into the text already localized.
 */
#include "KLDeviceCaptureStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedDeviceCaptureString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("DeviceCapture"));
}

QString formattedDeviceCaptureString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedDeviceCaptureString(key), arguments);
}
