#pragma once

#include <QString>

namespace platform {

// What kind of desktop session the program runs in, as the back-end loaders
// ask it: from XDG_SESSION_TYPE, WAYLAND_DISPLAY and DISPLAY. In a Wayland
// session X11 (Xwayland) sees only the windows of X11 programs, so the X11
// back-ends do not serve there even when DISPLAY is set.
class DesktopSession
{
public:
    static bool isWayland();
    // Why the X11 back-ends cannot serve; empty when they can (not a Wayland
    // session, and the display of DISPLAY answers).
    static QString x11UnavailableReason();
    // Why a Wayland back-end cannot serve; empty in a Wayland session.
    static QString waylandUnavailableReason();
    // Why this program's windows are not Wayland windows (not a Wayland
    // session, or Qt runs on another platform); empty when they are.
    static QString waylandWindowsUnavailableReason();
};

} // namespace platform
