#include "OwnXServer.h"

#include "testsupport/XvfbDisplay.h"

// This program's tests need Qt on a real X server: one of its own is started
// while the program's globals are made, before the test main creates the
// application, which then connects to it. It stops when the program ends.
namespace {
XvfbDisplay gDisplay;

const bool gUsesOwnServer = [] {
    if (!gDisplay.isRunning())
        return false;
    gDisplay.useAsDisplay();
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}();
} // namespace

QByteArray ownDisplayName()
{
    return gDisplay.displayName();
}
