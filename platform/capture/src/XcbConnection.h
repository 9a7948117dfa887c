#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

// One connection to the X server with what every X11 back-end asks of it:
// the default screen's root window, atoms by name (asked once) and window
// properties. Closed when it goes. Used from one thread at a time.
//
// A back-end keeps one for its life, made when the back-end is: when it could
// not be opened, or broke since, check() says why and nothing else may be
// asked of it.
class XcbConnection
{
public:
    // The display named, or $DISPLAY when the name is empty; never null.
    static std::unique_ptr<XcbConnection> connect(const QByteArray &displayName = {});
    ~XcbConnection();

    // Null while the connection serves; else why not (kCaptureFailed),
    // logged under the back-end's name.
    Error check(const QString &backend) const;
    // Why it could not be opened (kCaptureUnavailable, not logged); null when it was.
    const Error &openError() const { return mOpenError; }
    XcbConnection(const XcbConnection &) = delete;
    XcbConnection &operator=(const XcbConnection &) = delete;

    xcb_connection_t *get() const { return mConnection; }
    xcb_screen_t *screen() const { return mScreen; }
    xcb_window_t root() const { return mScreen->root; }
    int screenNumber() const { return mScreenNumber; }
    bool hasError() const { return xcb_connection_has_error(mConnection) != 0; }

    xcb_atom_t atom(const char *name);
    QByteArray atomName(xcb_atom_t atom);

    // A property's bytes, of any type when type is XCB_ATOM_ANY; empty when
    // the window has none or is gone.
    QByteArray property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type = XCB_ATOM_ANY);
    // A property of 32-bit items (CARDINAL, ATOM, WINDOW).
    QList<quint32> property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

    // Whether a client owns the selection: a window manager's check, a
    // compositing manager's "_NET_WM_CM_S<screen>".
    bool selectionHasOwner(const char *selection);
    // Whether a compositing manager runs on the screen (owns "_NET_WM_CM_S<n>").
    bool compositorRuns();

private:
    XcbConnection(xcb_connection_t *connection, int screenNumber, const QByteArray &displayName);

    xcb_connection_t *mConnection;
    xcb_screen_t *mScreen = nullptr;
    int mScreenNumber;
    Error mOpenError;
    QHash<QByteArray, xcb_atom_t> mAtoms;
};

// Frees what XCB hands out with malloc.
struct XcbFree
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

} // namespace platform
