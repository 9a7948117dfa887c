/*
 * Stands in where devices cannot be listed: both lists fail with the same error, built by
 * unavailable() from the reason given at construction, so callers get an error and not an empty
 * list, which would mean that nothing is attached.
 */
#include "platform/devices/NullCaptureDevices.h"

namespace platform {

QString NullCaptureDevices::name() const
{
    return QStringLiteral("no capture devices");
}

Result<QList<CaptureDevice>> NullCaptureDevices::videoInputs() const
{
    return unavailable();
}

Result<QList<CaptureDevice>> NullCaptureDevices::audioInputs() const
{
    return unavailable();
}

void NullCaptureDevices::watch(QObject *, std::function<void()>)
{
    // Nothing is attached here, so nothing ever changes.
}

Error NullCaptureDevices::unavailable() const
{
    return Error::make(kCaptureDevicesErrorDomain, kCaptureDevicesUnavailable,
                       QStringLiteral("No capture devices can be listed: %1").arg(mReason));
}

} // namespace platform
