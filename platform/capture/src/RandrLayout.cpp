/*
 * Builds the list of displays from the RandR monitors, asking the server in turn for the
 * extension, its version and the monitors. When one of these steps yields nothing, read() falls
 * back to a single display spanning the root window, so the NativeSpace is built from at least one
 * display. The scale comes from Qt, matched by monitor name, while places and sizes stay in X
 * pixels.
 */
#include "RandrLayout.h"

#include "XcbConnection.h"

#include <QGuiApplication>
#include <QScreen>
#include <xcb/randr.h>

namespace platform {

namespace {

// The scale factor Qt gives the screen of that name (the monitor's name on
// X11); 1 without such a screen.
qreal qtScale(const QString &name)
{
    // Screens exist only with a QGuiApplication; a plain QCoreApplication, or none at all, gets 1.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 1.0;
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen->devicePixelRatio();
    return 1.0;
}

NativeDisplay rootDisplay(XcbConnection &connection)
{
    const xcb_screen_t *screen = connection.screen();
    return { connection.root(), QStringLiteral("screen"),
             QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels), 1.0, true };
}

bool hasMonitors(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return false;
    const XcbReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr));
    // A reply of 1.4 fails here, while 1.5 and 2.0 pass.
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

} // namespace

NativeSpace RandrLayout::read(XcbConnection &connection)
{
    xcb_connection_t *c = connection.get();
    if (!hasMonitors(c))
        return NativeSpace({ rootDisplay(connection) });
    // The last argument, 1, asks for the active monitors only.
    const XcbReply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, connection.root(), 1), nullptr));
    if (!reply)
        return NativeSpace({ rootDisplay(connection) });
    QList<NativeDisplay> displays;
    for (xcb_randr_monitor_info_iterator_t it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        // The monitor and its outputs point into the reply's memory, so the reply has to outlive
        // the loop.
        const xcb_randr_monitor_info_t *monitor = it.data;
        const QString name = QString::fromUtf8(connection.atomName(monitor->name));
        const QRect pixels(monitor->x, monitor->y, monitor->width, monitor->height);
        const qreal scale = qtScale(name);
        const xcb_randr_output_t *outputs = xcb_randr_monitor_info_outputs(monitor);
        const int outputCount = xcb_randr_monitor_info_outputs_length(monitor);
        // A monitor made without outputs (xrandr --setmonitor … none) is
        // known by its name.
        if (outputCount == 0)
            displays.append({ monitor->name, name, pixels, scale, bool(monitor->primary) });
        // A primary monitor with two outputs gives two displays of the same rectangle, and just
        // the first is marked primary, so one monitor never yields two primaries.
        for (int i = 0; i < outputCount; ++i)
            displays.append({ outputs[i], name, pixels, scale, monitor->primary && i == 0 });
    }
    if (displays.isEmpty())
        return NativeSpace({ rootDisplay(connection) });
    return NativeSpace(displays);
}

} // namespace platform
