/*
 * Answers a request for the displays with an unavailable-capture error that carries the reason
 * held in mReason.
 */
#include "platform/capture/NullDisplayInfo.h"

#include "platform/capture/CaptureError.h"

namespace platform {

QString NullDisplayInfo::name() const
{
    return QStringLiteral("no display information");
}

Result<QList<Display>> NullDisplayInfo::displays()
{
    return captureError(kCaptureUnavailable, name(), QStringLiteral("The displays cannot be told: %1").arg(mReason));
}

} // namespace platform
