/*
 * Points both D-Bus addresses at a socket path meant not to exist and removes the display
 * variables, so code that reads them finds no desktop.
 */
#include "testsupport/NoDesktop.h"

#include <QByteArray>

void useNoBus()
{
    const QByteArray nowhere = "unix:path=/nonexistent/pixmosa-no-bus";
    qputenv("DBUS_SESSION_BUS_ADDRESS", nowhere);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", nowhere);
}

void useNoDesktop()
{
    useNoBus();
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
}
