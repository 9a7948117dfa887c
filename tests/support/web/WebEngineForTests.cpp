#include "testsupport/BeforeApplication.h"

#include <QByteArray>
#include <unistd.h>

namespace {

// The web engine of a test program renders in software, and, as the
// administrator (root, as in continuous integration), without its sandbox,
// which refuses root; both set before the engine starts with the application.
const bool gWebEngineForTests = testsupport::beforeApplication([] {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
});

} // namespace
