#pragma once

#include "platform/capture/WindowCatalog.h"

#include <QByteArray>
#include <optional>

namespace platform {

class XcbConnection;

// The X11 desktop's windows: the root window's children in their stacking
// order, each managed one with the program's window inside the window
// manager's frame (those of _NET_CLIENT_LIST_STACKING), and the shown
// override-redirect windows. Titles from _NET_WM_NAME (else WM_NAME), types
// from _NET_WM_WINDOW_TYPE, the process from _NET_WM_PID, decorations from
// _NET_FRAME_EXTENTS, states from _NET_WM_STATE and WM_STATE. Without a
// window manager every shown child of the root is a window of its own, in the
// server's stacking order: also after a manager has gone, whose lists the
// root keeps but whose check window no longer names itself.
class WindowCatalogXcb : public WindowCatalog
{
public:
    explicit WindowCatalogXcb(const QByteArray &displayName = {});
    ~WindowCatalogXcb() override;

    QString name() const override;
    Result<QList<WindowInfo>> windows() override;
    Result<QList<WindowInfo>> windowsAtPoint(const QPointF &point) override;
    Result<WindowInfo> window(quint32 id) override;

    static QString unavailableReason();

private:
    // The windows, or the shown ones whose frames hold the point.
    Result<QList<WindowInfo>> collect(const std::optional<QPointF> &point);

    std::unique_ptr<XcbConnection> mConnection;
};

} // namespace platform
