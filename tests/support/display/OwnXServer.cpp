#include "testsupport/OwnXServer.h"

#include "testsupport/BeforeApplication.h"
#include "testsupport/XvfbDisplay.h"

#include <memory>

namespace {
std::unique_ptr<XvfbDisplay> gDisplay;

// The screen's size in pixels, "<width>x<height>" in PIXMOSA_TEST_SCREEN
// (a run at scale 2 needs a larger one), else the server's default.
XvfbDisplay::Options serverOptions()
{
    XvfbDisplay::Options options;
    const QList<QByteArray> size = qgetenv("PIXMOSA_TEST_SCREEN").split('x');
    if (size.size() == 2 && size.first().toInt() > 0 && size.last().toInt() > 0)
        options.size = QSize(size.first().toInt(), size.last().toInt());
    return options;
}

const bool gUsesOwnServer = testsupport::beforeApplication([] {
    gDisplay = std::make_unique<XvfbDisplay>(serverOptions());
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
