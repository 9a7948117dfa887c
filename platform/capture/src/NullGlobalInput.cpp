/*
 * Reading the pointer, warping it and watching for Escape all end in unavailable(), which wraps
 * mReason in one shared error. The escape callback is dropped unstored, so it can never run from
 * here.
 */
#include "platform/capture/NullGlobalInput.h"

#include "platform/capture/CaptureError.h"

namespace platform {

QString NullGlobalInput::name() const
{
    return QStringLiteral("no global input");
}

Result<QPointF> NullGlobalInput::pointerLocation()
{
    return unavailable();
}

Error NullGlobalInput::warpPointer(const QPointF &)
{
    return unavailable();
}

Error NullGlobalInput::watchEscape(std::function<void()>)
{
    return unavailable();
}

Error NullGlobalInput::unavailable() const
{
    return captureError(
        kCaptureUnavailable, name(), QStringLiteral("The pointer and keys of other programs are out of reach: %1").arg(mReason));
}

} // namespace platform
