#pragma once

#include "platform/foundation/Error.h"

#include <memory>

class QScreen;
class QWindow;

namespace platform {

// What the capture overlays (one window over each display, under which the
// user picks an area, a window or a display) need of the window system
// beyond Qt: whether see-through windows show what lies below them, and
// windows that stay above everything else.
//
// Back-ends: OverlayHostXcb (X11), OverlayHostWayland (a Wayland session,
// where an overlay can only be a full-screen window of one display) and
// NullOverlayHost, chosen by platform::loadBackend() under the name
// "overlays" ("x11", "wayland", "null"). Main thread only.
class OverlayHost
{
public:
    virtual ~OverlayHost() = default;

    virtual QString name() const = 0;
    // Whether a compositing manager runs, so that a see-through overlay
    // shows the desktop below it; without one an overlay paints a frozen
    // picture of the screen itself.
    virtual bool compositorRuns() = 0;
    // Makes the window an overlay: no frame, above every other window (full
    // screen ones and open menus too) on every virtual desktop, in no task
    // bar or window switcher, see-through while a compositor runs and kept
    // composited when it covers a whole display. Called before the window
    // is first shown.
    virtual Error prepareOverlay(QWindow &window) = 0;
    // Makes the window an overlay covering the whole of the screen's
    // display. The window's geometry once it is exposed is the place the
    // window system gave it; callers map through that, not through what
    // they asked. This default places the window on the display's frame
    // and makes it an overlay as above.
    virtual Error prepareDisplayOverlay(QWindow &window, QScreen &screen);
    // Gives the overlay just shown the keyboard, which no window manager
    // hands to a window placed past it: the keys go to the overlay until it
    // is hidden, whichever window had the focus.
    virtual Error takeKeyboard(QWindow &window) = 0;
    // Makes the window a floating panel beside the overlays (a recording's
    // settings, its count-down): no frame, above other windows, on every
    // virtual desktop, in no task bar, managed by the window manager so that
    // it takes the focus and the keys as any window does. Called before the
    // window is first shown; again once it is shown, for window managers
    // that read the desktop from the request alone.
    virtual Error preparePanel(QWindow &window) = 0;
    // Makes the window a cover of the desktop: no frame, just above the
    // desktop's own window and below every program's, on every virtual
    // desktop, in no task bar or pager, never focused, the pointer passing
    // through it to what lies below. Called before the window is first
    // shown; kCaptureUnavailable where no window may be placed so.
    virtual Error prepareDesktopCover(QWindow &window) = 0;

    static OverlayHost &shared();
    static void setShared(std::unique_ptr<OverlayHost> host);
};

} // namespace platform
