#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

namespace platform {

// What both sides of the X direct-save protocol ask of X: Qt's connection
// (none off X11), atoms by name, the drag selection's owner and a window's
// text property.
class X11DragSelection
{
public:
    X11DragSelection() = delete;

    static xcb_connection_t *connection();
    static xcb_atom_t atom(xcb_connection_t *connection, const char *name);
    // The window that owns the drag's selection ("XdndSelection").
    static xcb_window_t owner(xcb_connection_t *connection);
    // An 8-bit property of the window, up to that many 32-bit words; deleted when asked.
    static QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, quint32 words, bool remove);
};

} // namespace platform
