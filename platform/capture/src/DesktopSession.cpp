/*
 * Tells whether a back-end fits the session, testing environment variables first and opening an X
 * connection only when they raise no objection. Each reason is written for people to read, and an
 * empty one means yes.
 */
#include "DesktopSession.h"

#include "XcbConnection.h"

#include <QGuiApplication>

namespace platform {

// Either sign is enough: a session whose type is not set still counts when WAYLAND_DISPLAY is.
bool DesktopSession::isWayland()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString DesktopSession::x11UnavailableReason()
{
    if (isWayland())
        return QStringLiteral("this is a Wayland session, where X11 shows only the windows of X11 programs");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("no X display is set (DISPLAY is empty)");
    // Opened only to learn whether the server answers, and dropped on return.
    const std::unique_ptr<XcbConnection> connection = XcbConnection::connect();
    return connection->openError() ? connection->openError().localizedDescription() : QString();
}

QString DesktopSession::waylandUnavailableReason()
{
    return isWayland() ? QString() : QStringLiteral("this is not a Wayland session");
}

QString DesktopSession::waylandWindowsUnavailableReason()
{
    if (const QString reason = waylandUnavailableReason(); !reason.isEmpty())
        return reason;
    // Even in a Wayland session Qt can run on its X11 platform, so the session alone does not
    // settle this.
    if (QGuiApplication::platformName() != QStringLiteral("wayland"))
        return QStringLiteral("the program's windows are not Wayland windows (Qt's platform is %1)")
            .arg(QGuiApplication::platformName());
    return {};
}

} // namespace platform
