#include <QByteArray>
#include <QtGlobal>

// Qt's offscreen platform takes its screens from a configuration file. The
// interface tests need two of them with different scale factors, so this
// program starts on the configuration beside its sources: the environment is
// set while the program's globals are made, before the test main creates the
// application.
namespace {
const bool gTwoScreens = [] {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + PIXMOSA_UI_TEST_SCREENS);
    return true;
}();
} // namespace
