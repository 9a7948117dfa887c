/*
 * Each grab, of a rectangle, a window, the area below a window or the pointer's image, ignores its
 * arguments and returns the error from unavailable(). That error converts to whichever Result type
 * the method returns and carries mReason.
 */
#include "platform/capture/NullScreenGrabber.h"

#include "platform/capture/CaptureError.h"

namespace platform {

QString NullScreenGrabber::name() const
{
    return QStringLiteral("no screen grabber");
}

Result<QImage> NullScreenGrabber::grabRect(const QRectF &, bool)
{
    return unavailable();
}

Result<QImage> NullScreenGrabber::grabWindow(quint32, const QRectF &, bool)
{
    return unavailable();
}

Result<QImage> NullScreenGrabber::grabRectBelowWindow(const QRectF &, quint32)
{
    return unavailable();
}

Result<PointerImage> NullScreenGrabber::pointerImage()
{
    return unavailable();
}

Error NullScreenGrabber::unavailable() const
{
    return captureError(kCaptureUnavailable, name(), QStringLiteral("The screen cannot be grabbed: %1").arg(mReason));
}

} // namespace platform
