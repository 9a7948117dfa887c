// The full-screen capture on GNOME headless (gnome-shell on a virtual
// monitor, the real desktop portal), with the real programs on Wayland: from
// Capture > Full Screen chosen in the main window until the library database
// holds the new document, in rounds between which GNOME's own screenshot
// through the same portal, called over the session bus as a script calls it,
// takes the same screen, from the call until its Response has come and the
// picture it names is read from disk (peer/PortalScreenshotPeer.cpp).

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

#include <QElapsedTimer>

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

// GNOME's screenshot through the portal, taken whole by a program of the
// desktop: the time it measured, none when none came.
std::optional<double> portalScreenshot(GnomeSession &desktop)
{
    const std::optional<QByteArray> printed = desktop.user().run(QStringLiteral("pixmosa_bench_portal_screenshot"));
    if (!printed)
        return std::nullopt;
    bool ok = false;
    const double milliseconds = QString::fromUtf8(*printed).section(u' ', 0, 0).toDouble(&ok);
    return ok ? std::optional<double>(milliseconds) : std::nullopt;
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
    state.counters["portal_screenshot_ms"] = bench::median(portal);
    if (bench::median(portal) > 0)
        state.counters["ratio_to_portal_screenshot"] = bench::median(ours) / bench::median(portal);
}
BENCHMARK(BM_GnomeFullScreenCaptureAgainstThePortalScreenshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

} // namespace
