#include "testsupport/OwnXServer.h"

#include "testsupport/XvfbDisplay.h"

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
