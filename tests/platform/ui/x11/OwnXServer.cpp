#include "testsupport/BeforeApplication.h"
#include "testsupport/XvfbDisplay.h"

#include <QByteArray>
#include <memory>

// This program's tests need a real X server: one of its own is started before
// the test main creates the application, which then connects to it. It stops
// when the program ends.
namespace {
std::unique_ptr<XvfbDisplay> gDisplay;

const bool gUsesOwnServer = testsupport::beforeApplication([] {
    gDisplay = std::make_unique<XvfbDisplay>();
    if (!gDisplay->isRunning())
        return;
    gDisplay->useAsDisplay();
    qputenv("QT_QPA_PLATFORM", "xcb");
});
} // namespace
