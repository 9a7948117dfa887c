#pragma once

#include "platform/capture/ScreenClearance.h"

namespace platform {

class Clock;

// Screen clearance on Wayland, through Qt's Wayland platform. A client sees
// only its own windows: one of this program's windows has left the screen
// once Qt took its surface down (the window hidden or gone) and the
// compositor has handled every request sent until then (a wl_display.sync
// sent after them is answered). Whatever the compositor draws or pictures
// from then on is drawn without that surface. Another program's window is
// out of sight: a wait that holds one lasts its limit and ends uncleared.
class ScreenClearanceWayland : public ScreenClearance
{
public:
    ScreenClearanceWayland();
    explicit ScreenClearanceWayland(Clock &clock);

    // Empty in a Wayland session whose windows are Qt's Wayland windows.
    static QString unavailableReason();

    QString name() const override;
    // The windows are winId() of this program's windows; any other is another program's.
    std::unique_ptr<Watch> watch(const QList<quint32> &windows) override;

private:
    Clock &mClock;
};

} // namespace platform
