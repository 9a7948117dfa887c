/*
 * Asks the X server, over Qt's own connection, for atoms, the drag selection's owner and window
 * properties. Each query sends its request and blocks until the reply comes. A failed query yields
 * a none value or empty bytes, so callers get no error to handle.
 */
#include "X11DragSelection.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// XCB replies are allocated with malloc and belong to the caller, hence free() and not delete.
struct Free
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T>
using Reply = std::unique_ptr<T, Free>;

} // namespace

xcb_connection_t *X11DragSelection::connection()
{
    // The platform name is checked first, so under any other platform plugin the answer is null.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11DragSelection::atom(xcb_connection_t *connection, const char *name)
{
    // The 0 (only_if_exists) has the server create an atom it does not know yet.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t X11DragSelection::owner(xcb_connection_t *connection)
{
    const xcb_atom_t selection = atom(connection, "XdndSelection");
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

QByteArray X11DragSelection::property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, quint32 words, bool remove)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, remove ? 1 : 0, window, property, XCB_ATOM_ANY, 0, words), nullptr));
    xcb_flush(connection);
    // A missing property comes back with format 0 and so reads as empty, the same as a failed
    // request. The length is asked in 32-bit words: 256 words read at most 1024 bytes. X deletes
    // the property only when the read reached its end, so a longer one stays even with remove set.
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
}

} // namespace platform
