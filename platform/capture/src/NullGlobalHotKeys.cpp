/*
 * Refuses a hot key registration without looking at its arguments; refusal() builds the text
 * around mReason, so the caller learns why nothing was registered.
 */
#include "platform/capture/NullGlobalHotKeys.h"

#include "platform/capture/CaptureError.h"

namespace platform {

QString NullGlobalHotKeys::name() const
{
    return QStringLiteral("no global hot keys");
}

Error NullGlobalHotKeys::registerHotKey(int, int, quint32, const QString &)
{
    return captureError(kCaptureUnavailable, name(), refusal());
}

QString NullGlobalHotKeys::refusal() const
{
    return QStringLiteral("Global hot keys cannot be held: %1").arg(mReason);
}

} // namespace platform
