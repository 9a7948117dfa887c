#pragma once

#include "platform/capture/OverlayHost.h"

#include <QByteArray>

namespace platform {

class XcbConnection;

// Overlays on X11: windows placed past the window manager (override-redirect),
// so that they lie above managed windows, full-screen ones included, on
// every desktop; a compositing manager is found by its selection
// "_NET_WM_CM_S<screen>", and an overlay asks it (_NET_WM_BYPASS_COMPOSITOR =
// 2) to keep compositing a window that covers a whole display, which some
// stop doing for full-screen windows. An overlay takes the keyboard by an
// active grab on Qt's own connection, after the request that maps it, so
// that a window manager's later focus changes do not take the keys away.
class OverlayHostXcb : public OverlayHost
{
public:
    explicit OverlayHostXcb(const QByteArray &displayName = {});
    ~OverlayHostXcb() override;

    QString name() const override;
    bool compositorRuns() override;
    Error prepareOverlay(QWindow &window) override;
    Error takeKeyboard(QWindow &window) override;
    // Above by its state (_NET_WM_STATE_ABOVE), on every desktop by
    // _NET_WM_DESKTOP 0xFFFFFFFF, asked of the window manager for a window
    // that is mapped.
    Error preparePanel(QWindow &window) override;
    // Below by its state (_NET_WM_STATE_BELOW, which window managers stack
    // over the desktop's window and under normal ones), sticky, skipping the
    // task bar and the pager, set before the window is mapped.
    Error prepareDesktopCover(QWindow &window) override;

    static QString unavailableReason();

private:
    std::unique_ptr<XcbConnection> mConnection;
};

} // namespace platform
