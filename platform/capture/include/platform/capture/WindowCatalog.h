#pragma once

#include "platform/capture/WindowInfo.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QPointF>
#include <memory>

namespace platform {

// The windows of the desktop in stacking order, front to back, as the window
// system has them when asked (nothing is kept between calls): the windows the
// window manager manages, minimised ones included, and the shown windows
// that programs place themselves (menus, tooltips). Points and frames are in
// the global y-up points of Display::frame.
//
// Back-ends: WindowCatalogXcb (X11) and NullWindowCatalog (a Wayland session
// lists no other program's windows), chosen by platform::loadBackend() under
// the name "windows" ("x11", "null"). Main thread only.
class WindowCatalog
{
public:
    virtual ~WindowCatalog() = default;

    virtual QString name() const = 0;
    virtual Result<QList<WindowInfo>> windows() = 0;
    // The shown windows whose frames hold the point, front to back.
    virtual Result<QList<WindowInfo>> windowsAtPoint(const QPointF &point) = 0;
    // The window of that id (a program's window or its top-level window);
    // kCaptureNoSuchWindow when there is none.
    virtual Result<WindowInfo> window(quint32 id) = 0;

    static WindowCatalog &shared();
    static void setShared(std::unique_ptr<WindowCatalog> catalog);
};

} // namespace platform
