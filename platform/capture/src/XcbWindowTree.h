#pragma once

#include <QList>
#include <QRect>
#include <optional>
#include <xcb/xcb.h>

namespace platform {

class XcbConnection;

// Where a window sits in the X server's tree: its top-level window (the
// child of the root holding it, a window manager's frame), its children, its
// place on the root and its depth.
class XcbWindowTree
{
public:
    struct Geometry
    {
        QRect outer; // root coordinates, border included
        uint8_t depth = 0;
    };

    // The child of the root that holds the window (itself for a top-level);
    // none for a window that does not exist or is the root.
    static std::optional<xcb_window_t> topLevel(XcbConnection &connection, xcb_window_t window);
    // Children from the bottom of the stack to its top.
    static QList<xcb_window_t> children(XcbConnection &connection, xcb_window_t window);
    static std::optional<Geometry> geometry(XcbConnection &connection, xcb_window_t window);
};

} // namespace platform
