#pragma once

#include "platform/capture/NullOverlayHost.h"

namespace platform {

// Overlays in a Wayland session, through Qt's Wayland platform. A client
// cannot place a window, nor keep one above the others: what it can ask is
// a full-screen window on a given output (xdg_toplevel's set_fullscreen),
// which the compositor shows above the output's other windows and gives
// the keyboard focus. So an overlay covering a display is such a window;
// any other overlay, a panel or a cover of the desktop is refused as by
// NullOverlayHost and stays an ordinary window. No see-through is promised:
// some compositors draw nothing below a full-screen window, so an overlay
// paints the frozen picture of its display.
class OverlayHostWayland : public NullOverlayHost
{
public:
    OverlayHostWayland();

    // Empty in a Wayland session whose windows are Qt's Wayland windows.
    static QString unavailableReason();

    QString name() const override;
    bool compositorRuns() override { return false; }
    Error prepareDisplayOverlay(QWindow &window, QScreen &screen) override;
    // The compositor gives the keyboard to the full-screen window it shows;
    // the window asks to be activated.
    Error takeKeyboard(QWindow &window) override;
};

} // namespace platform
