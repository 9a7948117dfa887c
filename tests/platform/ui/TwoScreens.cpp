#include "testsupport/BeforeApplication.h"
#include "testsupport/TestPaths.h"

#include <QFile>

// Qt's offscreen platform takes its screens from a configuration file. The
// interface tests need two of them with different scale factors, so this
// program starts on the configuration beside its sources, set before the test
// main creates the application.
namespace {
const bool gTwoScreens = testsupport::beforeApplication([] {
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile="
                + QFile::encodeName(testsupport::sourcePath(QStringLiteral("tests/platform/ui/data/two-screens.json"))));
});
} // namespace
