#include "platform/capture/NullOverlayHost.h"

#include "platform/capture/CaptureError.h"

namespace platform {

QString NullOverlayHost::name() const
{
    return QStringLiteral("no overlays");
}

Error NullOverlayHost::prepareOverlay(QWindow &)
{
    return captureError(kCaptureUnavailable, name(), QStringLiteral("No window can cover the desktop: %1").arg(mReason));
}

Error NullOverlayHost::takeKeyboard(QWindow &window)
{
    return prepareOverlay(window);
}

} // namespace platform
