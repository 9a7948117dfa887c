/*
 * Answers whether the server offers an extension in a version that can be used. Each check first
 * looks up the extension's presence and only then asks for its version, because XCB shuts the
 * connection down when a request is sent for an absent extension. The version query also tells the
 * server which version the client speaks, so it belongs before other requests of that extension.
 */
#include "XcbExtensions.h"

#include "XcbConnection.h"

#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>

namespace platform {

namespace {

bool isPresent(xcb_connection_t *connection, xcb_extension_t *extension)
{
    // XCB caches this answer per connection, so only the first lookup may wait for the server.
    const xcb_query_extension_reply_t *data = xcb_get_extension_data(connection, extension);
    return data && data->present;
}

} // namespace

bool XcbExtensions::hasSharedMemory(xcb_connection_t *c)
{
    if (!isPresent(c, &xcb_shm_id))
        return false;
    const XcbReply<xcb_shm_query_version_reply_t> reply(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    // Any version will do, so the arrival of a reply is enough.
    return bool(reply);
}

bool XcbExtensions::hasXFixes(xcb_connection_t *c)
{
    if (!isPresent(c, &xcb_xfixes_id))
        return false;
    const XcbReply<xcb_xfixes_query_version_reply_t> reply(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    return reply && reply->major_version >= 4;
}

bool XcbExtensions::hasComposite(xcb_connection_t *c)
{
    if (!isPresent(c, &xcb_composite_id))
        return false;
    const XcbReply<xcb_composite_query_version_reply_t> reply(
        xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
    // Version 0.4 is asked for, but 0.2 is enough: 0.3 and 1.0 pass, 0.1 does not.
    return reply && (reply->major_version > 0 || reply->minor_version >= 2);
}

bool XcbExtensions::hasDamage(xcb_connection_t *c)
{
    if (!isPresent(c, &xcb_damage_id))
        return false;
    const XcbReply<xcb_damage_query_version_reply_t> reply(
        xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    // 1.1 and 2.0 pass, 1.0 does not.
    return reply && (reply->major_version > 1 || reply->minor_version >= 1);
}

std::optional<uint8_t> XcbExtensions::xinputOpcode(xcb_connection_t *c)
{
    const xcb_query_extension_reply_t *data = xcb_get_extension_data(c, &xcb_input_id);
    if (!data || !data->present)
        return std::nullopt;
    const XcbReply<xcb_input_xi_query_version_reply_t> reply(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 0), nullptr));
    if (!reply || reply->major_version < 2)
        return std::nullopt;
    // XInput 2 events arrive as generic events carrying this opcode, which is how a caller can
    // tell them from those of other extensions.
    return data->major_opcode;
}

} // namespace platform
