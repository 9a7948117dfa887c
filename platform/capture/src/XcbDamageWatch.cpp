/*
 * Tracks damage to the root window in two stages: a cheap flag set from events, and a region
 * fetched from the server only when the flag is set. The owner of the connection's event loop has
 * to pass events to handleEvent(), or the flag is not set again after takeDamage() cleared it. The
 * connection is held by reference and must outlive the watch.
 */
#include "XcbDamageWatch.h"

#include "XcbConnection.h"
#include "XcbExtensions.h"

#include <xcb/damage.h>
#include <xcb/xfixes.h>

namespace platform {

XcbDamageWatch::XcbDamageWatch(XcbConnection &connection)
    : mConnection(connection)
{
    xcb_connection_t *c = connection.get();
    // Regions, to read where the damage lies, are XFixes'.
    if (!XcbExtensions::hasDamage(c) || !XcbExtensions::hasXFixes(c))
        return;
    mFirstEvent = xcb_get_extension_data(c, &xcb_damage_id)->first_event;
    mDamage = xcb_generate_id(c);
    // At this level the server reports only when the damage goes from empty to non-empty, so
    // further reports depend on takeDamage() emptying it.
    xcb_damage_create(c, mDamage, connection.root(), XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    // Without the flush the request could wait in XCB's output buffer and no report would come.
    xcb_flush(c);
}

XcbDamageWatch::~XcbDamageWatch()
{
    if (mDamage && !mConnection.hasError())
        xcb_damage_destroy(mConnection.get(), mDamage);
}

bool XcbDamageWatch::handleEvent(const xcb_generic_event_t *event)
{
    if (!mDamage || (event->response_type & 0x7f) != mFirstEvent + XCB_DAMAGE_NOTIFY)
        return false;
    mDamaged = true;
    return true;
}

bool XcbDamageWatch::takeDamage(const QRect &area)
{
    if (!mDamage)
        return true;
    // No report since the last call, so the answer needs no round trip.
    if (!mDamaged)
        return false;
    mDamaged = false;
    // Taking the damage arms the next report.
    xcb_connection_t *c = mConnection.get();
    const uint32_t region = xcb_generate_id(c);
    xcb_xfixes_create_region(c, region, 0, nullptr);
    // XCB_NONE as the repair region takes out all the damage, and the server puts what it took
    // into `region`.
    xcb_damage_subtract(c, mDamage, XCB_NONE, region);
    const XcbReply<xcb_xfixes_fetch_region_reply_t> reply(xcb_xfixes_fetch_region_reply(c, xcb_xfixes_fetch_region(c, region), nullptr));
    xcb_xfixes_destroy_region(c, region);
    // What changed is unknown without the reply, so it counts as a change.
    if (!reply)
        return true;
    const xcb_rectangle_t *rectangles = xcb_xfixes_fetch_region_rectangles(reply.get());
    // Rectangles that only touch do not count: an area covering x 0 to 99 is not met by one
    // starting at x 100.
    for (int i = 0; i < xcb_xfixes_fetch_region_rectangles_length(reply.get()); ++i)
        if (area.intersects(QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height)))
            return true;
    return false;
}

} // namespace platform
