/*
 * Covers a display on Wayland with a fullscreen window, since a client cannot position its own
 * windows there. Requests not overridden here fall to the null base, which refuses them with the
 * reason given in the constructor.
 */
#include "platform/capture/OverlayHostWayland.h"

#include "DesktopSession.h"
#include "platform/capture/CaptureError.h"

#include <QScreen>
#include <QWindow>

namespace platform {

OverlayHostWayland::OverlayHostWayland()
    : NullOverlayHost(QStringLiteral("a Wayland client can neither place its windows nor keep them above others"))
{
}

QString OverlayHostWayland::unavailableReason()
{
    return DesktopSession::waylandWindowsUnavailableReason();
}

QString OverlayHostWayland::name() const
{
    return QStringLiteral("Wayland overlays");
}

Error OverlayHostWayland::prepareDisplayOverlay(QWindow &window, QScreen &screen)
{
    window.setFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setScreen(&screen);
    window.setGeometry(screen.geometry());
    window.setWindowStates(Qt::WindowFullScreen);
    return {};
}

Error OverlayHostWayland::takeKeyboard(QWindow &window)
{
    // This only asks for activation; success is returned whether or not the compositor grants it.
    window.requestActivate();
    return {};
}

} // namespace platform
