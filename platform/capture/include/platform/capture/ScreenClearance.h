#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace platform {

// Windows leaving the screen before a picture of it is taken: the window
// system has taken them off (X11: unmapped or destroyed, their window
// manager's frames too) and the screen shows what lay below them again (a
// compositing manager has drawn its next frame there; without one, the
// windows below have painted themselves). A picture taken once a watch is
// cleared never holds the windows watched.
//
// A watch is made before the windows are hidden, so that it sees them go; a
// window already off the screen when it is made counts as gone. Waits have an
// upper limit, after which they end uncleared.
//
// Back-ends: ScreenClearanceXcb (X11), ScreenClearanceWayland (this
// program's own windows; a Wayland session tells no client when other
// programs' windows left the screen) and NullScreenClearance (every wait
// lasts its limit), chosen by platform::loadBackend() under the name
// "clearance" ("x11", "wayland", "null"). Main thread only.
class ScreenClearance
{
public:
    class Watch
    {
    public:
        virtual ~Watch() = default;
        // Leaves the window out: it stays on the screen, and nothing waits for it.
        virtual void keep(quint32 window) = 0;
        // Calls done once every window watched has left the screen (true), or
        // when the limit passes first (false); from the event loop, never
        // from within this call, and not after the watch is gone.
        virtual void whenCleared(std::chrono::milliseconds limit, std::function<void(bool cleared)> done) = 0;
    };

    virtual ~ScreenClearance() = default;

    virtual QString name() const = 0;
    // Watches the windows (X11 ids: top-level windows or programs' windows
    // inside their window manager's frames; on Wayland, QWindow::winId()).
    virtual std::unique_ptr<Watch> watch(const QList<quint32> &windows) = 0;

    // A new object of the back-end the loader chooses.
    static std::unique_ptr<ScreenClearance> load();
};

} // namespace platform
