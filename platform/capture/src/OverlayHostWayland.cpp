#include "platform/capture/OverlayHostWayland.h"

#include "DesktopSession.h"
#include "platform/capture/CaptureError.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace platform {

namespace {

const QString kWaylandPlatform = QStringLiteral("wayland");

} // namespace

OverlayHostWayland::OverlayHostWayland()
    : NullOverlayHost(QStringLiteral("a Wayland client can neither place its windows nor keep them above others"))
{
}

QString OverlayHostWayland::unavailableReason()
{
    if (const QString reason = DesktopSession::waylandUnavailableReason(); !reason.isEmpty())
        return reason;
    if (QGuiApplication::platformName() != kWaylandPlatform)
        return QStringLiteral("the program's windows are not Wayland windows (Qt's platform is %1)")
            .arg(QGuiApplication::platformName());
    return {};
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
    window.requestActivate();
    return {};
}

} // namespace platform
