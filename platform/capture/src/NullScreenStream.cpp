/*
 * Both prepare() and start() fail with the one error that unavailable() builds from mReason. The
 * frame handler is not kept, so no frame ever reaches it.
 */
#include "platform/capture/NullScreenStream.h"

#include "platform/capture/CaptureError.h"

namespace platform {

QString NullScreenStream::name() const
{
    return QStringLiteral("no screen stream");
}

Error NullScreenStream::prepare(const ScreenStreamSettings &)
{
    return unavailable();
}

Error NullScreenStream::start(FrameHandler)
{
    return unavailable();
}

Error NullScreenStream::unavailable() const
{
    return captureError(kCaptureUnavailable, name(), QStringLiteral("The screen cannot be recorded: %1").arg(mReason));
}

} // namespace platform
