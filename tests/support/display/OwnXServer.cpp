#include "testsupport/OwnXServer.h"

#include "testsupport/BeforeApplication.h"
#include "testsupport/XvfbDisplay.h"

#include <memory>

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

QByteArray ownDisplayName()
{
    return gDisplay ? gDisplay->displayName() : QByteArray();
}
