/*
 * Answers questions about windows by asking the server anew at each call, with nothing cached. A
 * window may vanish at any time, so a failed query gives an empty result.
 */
#include "XcbWindowTree.h"

#include "XcbConnection.h"

namespace platform {

std::optional<xcb_window_t> XcbWindowTree::topLevel(XcbConnection &connection, xcb_window_t window)
{
    xcb_connection_t *c = connection.get();
    for (xcb_window_t current = window;;) {
        const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr));
        // The root must be caught here, since it has no parent to climb to. For a window inside a
        // client inside a frame, the loop goes up two steps and returns the frame.
        if (!tree || current == connection.root())
            return std::nullopt;
        if (tree->parent == connection.root())
            return current;
        current = tree->parent;
    }
}

QList<xcb_window_t> XcbWindowTree::children(XcbConnection &connection, xcb_window_t window)
{
    xcb_connection_t *c = connection.get();
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *first = xcb_query_tree_children(tree.get());
    return QList<xcb_window_t>(first, first + xcb_query_tree_children_length(tree.get()));
}

std::optional<XcbWindowTree::Geometry> XcbWindowTree::geometry(XcbConnection &connection, xcb_window_t window)
{
    xcb_connection_t *c = connection.get();
    // Both requests go out before either reply is awaited, which saves a round trip.
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(c, window);
    const xcb_translate_coordinates_cookie_t placeCookie
        = xcb_translate_coordinates(c, window, connection.root(), 0, 0);
    const XcbReply<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    const XcbReply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(c, placeCookie, nullptr));
    if (!reply || !place)
        return std::nullopt;
    const int border = reply->border_width;
    // The translated origin lies inside the border: (100, 50) with border 2 and size 300 x 200
    // gives (98, 48) and 304 x 204.
    return Geometry { QRect(place->dst_x - border, place->dst_y - border, reply->width + 2 * border,
                            reply->height + 2 * border),
                      reply->depth };
}

} // namespace platform
