/*
 * Refuses overlays, panels and desktop covers with an error built around mReason, and leaves the
 * window untouched except in preparePanel().
 */
#include "platform/capture/NullOverlayHost.h"

#include "platform/capture/CaptureError.h"

#include <QWindow>

namespace platform {

QString NullOverlayHost::name() const
{
    return QStringLiteral("no overlays");
}

Error NullOverlayHost::prepareOverlay(QWindow &)
{
    return captureError(kCaptureUnavailable, name(), QStringLiteral("No window can cover the desktop: %1").arg(mReason));
}

Error NullOverlayHost::preparePanel(QWindow &window)
{
    // The flags are set although an error follows: a caller that goes on still has a frameless
    // tool window that asks to stay on top.
    window.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    return captureError(kCaptureUnsupported, name(), QStringLiteral("A window cannot be shown on every desktop: %1").arg(mReason));
}

Error NullOverlayHost::prepareDesktopCover(QWindow &)
{
    return captureError(kCaptureUnavailable, name(), QStringLiteral("No window can lie below the others: %1").arg(mReason));
}

Error NullOverlayHost::takeKeyboard(QWindow &window)
{
    return prepareOverlay(window);
}

} // namespace platform
