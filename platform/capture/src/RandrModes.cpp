/*
 * Joins two server replies to list an output's sizes: the output's info names its modes by id
 * alone, and the screen resources tell the size of each id. A missing extension or a failed reply
 * gives an empty list.
 */
#include "RandrModes.h"

#include "XcbConnection.h"

#include <QHash>
#include <xcb/randr.h>

namespace platform {

QList<QSize> RandrModes::ofOutput(XcbConnection &connection, quint32 output)
{
    xcb_connection_t *c = connection.get();
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_randr_id);
    if (!extension || !extension->present)
        return {};
    // The "current" request returns what the server already knows, without the slow probing of the
    // hardware that the plain one can start.
    const XcbReply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, connection.root()), nullptr));
    const XcbReply<xcb_randr_get_output_info_reply_t> info(
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, XCB_CURRENT_TIME), nullptr));
    if (!resources || !info)
        return {};
    QHash<xcb_randr_mode_t, QSize> sizes;
    const xcb_randr_mode_info_t *modes = xcb_randr_get_screen_resources_current_modes(resources.get());
    for (int i = 0; i < xcb_randr_get_screen_resources_current_modes_length(resources.get()); ++i)
        sizes.insert(modes[i].id, QSize(modes[i].width, modes[i].height));
    QList<QSize> listed;
    const xcb_randr_mode_t *outputModes = xcb_randr_get_output_info_modes(info.get());
    for (int i = 0; i < xcb_randr_get_output_info_modes_length(info.get()); ++i) {
        // An id missing from the table gives a default QSize of -1 x -1, which is not valid and is
        // skipped.
        const QSize size = sizes.value(outputModes[i]);
        // Modes of one size at other refresh rates are one size here.
        if (size.isValid() && !listed.contains(size))
            listed.append(size);
    }
    return listed;
}

} // namespace platform
