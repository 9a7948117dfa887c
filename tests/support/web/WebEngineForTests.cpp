#include "testsupport/BeforeApplication.h"

#include <QByteArray>
#include <unistd.h>

namespace {

// The web engine of a test program renders in software, and, as the
// administrator (root, as in continuous integration), without its sandbox,
// which refuses root; both set before the application starts, long before
// the engine reads them with its first view.
// Its views need the GL integration the test main leaves out.
const bool gWebEngineForTests = testsupport::beforeApplication([] {
    qunsetenv("QT_XCB_GL_INTEGRATION");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
});

} // namespace

#ifdef PIXMOSA_ADDRESS_SANITIZER
// The engine's own code (Chromium inside Qt WebEngine) frees some of its
// objects through a base of another size, and leaves blocks of modules it has
// already unloaded at the end, where no suppression can name them:
// AddressSanitizer would stop every test of a page at the first view it
// closes, and the leak check would fail each of them at the end. The other
// checks stay; the program's own code is checked for leaks by every other test.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0:detect_leaks=0";
}
#endif
