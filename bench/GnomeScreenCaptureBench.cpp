// The full-screen capture on GNOME headless (gnome-shell on a virtual
// monitor, the real desktop portal), with the real programs on Wayland: from
// Capture > Full Screen chosen in the main window until the library database
// holds the new document, in rounds between which GNOME's own screenshot
// through the same portal, called with gdbus as a script calls it, takes the
// same screen, from the call until its file is on disk.

#include "BenchApplication.h"
#include "BenchMedian.h"
#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/GnomeMainWindow.h"
#include "testsupport/GnomeSession.h"
#include "testsupport/ProgramTestSupport.h"
#include "testsupport/SqliteRows.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/XKeysyms.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QStandardPaths>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

double millisecondsSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

qsizetype documentCount()
{
    return MainRoadSession::documentRows().size();
}

// The pictures in the user's home outside the suite's library, with the
// moments they were written: GNOME's portal writes its screenshot there, over
// its earlier one.
QMap<QString, QDateTime> picturesOutsideLibrary()
{
    QMap<QString, QDateTime> found;
    const QString library = MainRoadSession::libraryPath();
    QDirIterator entries(QDir::homePath(), { QStringLiteral("*.png") }, QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!path.startsWith(library))
            found.insert(path, entries.fileInfo().lastModified());
    }
    return found;
}

// GNOME's screenshot through the portal, as a script takes it; the time from
// the call to the new file on disk, none when none came.
std::optional<double> portalScreenshot(GnomeSession &desktop)
{
    const QMap<QString, QDateTime> before = picturesOutsideLibrary();
    QElapsedTimer clock;
    clock.start();
    const auto called = desktop.user().run(
        QStringLiteral("gdbus"),
        { QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), QStringLiteral("org.freedesktop.portal.Desktop"),
          QStringLiteral("--object-path"), QStringLiteral("/org/freedesktop/portal/desktop"), QStringLiteral("--method"),
          QStringLiteral("org.freedesktop.portal.Screenshot.Screenshot"), QString(), QStringLiteral("{'interactive': <false>}") });
    if (!called)
        return std::nullopt;
    if (!testsupport::processEventsUntil([&] { return picturesOutsideLibrary() != before; }, 30s))
        return std::nullopt;
    return millisecondsSince(clock);
}

void BM_GnomeFullScreenCaptureAgainstThePortalScreenshot(benchmark::State &state)
{
    bench::ensureGuiApplication();
    testsupport::TemporaryHome home;
    // The pointer option off: the portal gives the screen as the desktop
    // pictures it, pointer or not.
    programtest::recordEarlierStart();
    programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), { { QStringLiteral("CaptureMousePointer"), false } });
    GnomeSession desktop;
    if (!desktop.isReady()) {
        state.SkipWithError(QString(QStringLiteral("GNOME did not start: ") + desktop.failure()).toStdString().c_str());
        return;
    }
    // The user's earlier "Allow" to the portal's screenshot question.
    if (!desktop.allowScreenshots()) {
        state.SkipWithError("the portal's permission store took no answer");
        return;
    }
    QProcessEnvironment logging;
    logging.insert(QStringLiteral("QT_LOGGING_RULES"), mainroad::kLoggingRules);
    const auto main = desktop.user().start(QStringLiteral("Pixmosa"), {}, logging);
    GnomeMainWindow window(desktop);
    if (!main->waitForOutput(mainroad::kLinked) || !main->waitForOutput(mainroad::kMenusOn) || !window.answerHelperAlert()) {
        state.SkipWithError("the main application did not start");
        return;
    }
    // Capture > Full Screen, from the item chosen in the open menu until
    // the library holds one more document.
    const auto captureOurs = [&]() -> std::optional<double> {
        const qsizetype before = documentCount();
        QElapsedTimer clock;
        if (!window.chooseFromMenu(kXkC, kXkF, &clock))
            return std::nullopt;
        if (!testsupport::processEventsUntil([&] { return documentCount() > before; }, 30s))
            return std::nullopt;
        return millisecondsSince(clock);
    };
    // The first of each is not timed: the portal starts on the first call.
    if (!captureOurs() || !portalScreenshot(desktop)) {
        state.SkipWithError(QString(QStringLiteral("a first capture did not come: ") + main->output().right(2000)).toStdString().c_str());
        return;
    }
    QList<double> ours;
    QList<double> portal;
    int round = 0;
    for (auto _ : state) {
        const bool oursFirst = round++ % 2 == 0;
        std::optional<double> peer;
        if (!oursFirst)
            peer = portalScreenshot(desktop);
        const std::optional<double> our = captureOurs();
        if (oursFirst)
            peer = portalScreenshot(desktop);
        if (!our || !peer) {
            state.SkipWithError(our ? "the portal's screenshot did not come" : "a capture did not reach the library");
            return;
        }
        ours.append(*our);
        portal.append(*peer);
        state.SetIterationTime(*our / 1e3);
    }
    state.counters["pixmosa_ms"] = bench::median(ours);
    state.counters["portal_gdbus_ms"] = bench::median(portal);
    if (bench::median(portal) > 0)
        state.counters["ratio_to_portal_gdbus"] = bench::median(ours) / bench::median(portal);
}
BENCHMARK(BM_GnomeFullScreenCaptureAgainstThePortalScreenshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

} // namespace
