/*
 * Listing windows, finding those at a point and looking one up all return the error from
 * unavailable(). A caller thus gets a failure with mReason in it, not an empty list that would
 * read as no windows.
 */
#include "platform/capture/NullWindowCatalog.h"

#include "platform/capture/CaptureError.h"

namespace platform {

QString NullWindowCatalog::name() const
{
    return QStringLiteral("no window catalog");
}

Result<QList<WindowInfo>> NullWindowCatalog::windows()
{
    return unavailable();
}

Result<QList<WindowInfo>> NullWindowCatalog::windowsAtPoint(const QPointF &)
{
    return unavailable();
}

Result<WindowInfo> NullWindowCatalog::window(quint32)
{
    return unavailable();
}

Error NullWindowCatalog::unavailable() const
{
    return captureError(kCaptureUnavailable, name(), QStringLiteral("The windows cannot be listed: %1").arg(mReason));
}

} // namespace platform
