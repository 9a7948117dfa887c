// The capture road whole, with the real programs on a 2560 × 1440 desktop of
// the benchmark's own: from the area capture's hot key pressed (XTest),
// through the helper's overlay, a drag and Return, until the main
// application's library database holds the new document.

#include "BenchApplication.h"
#include "BenchSizes.h"
#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

namespace {

using namespace mainroad;

const QRect kArea(600, 400, 1200, 700);

// The area chosen and taken, until the library holds that many documents.
bool selectAndCapture(MainRoadSession &session, qsizetype documents)
{
    session.drag(kArea.topLeft(), kArea.bottomRight());
    session.windows().pressKey(kXkReturn);
    return session.waitForDocuments(documents);
}

void BM_AreaHotKeyToTheDocumentInTheLibrary(benchmark::State &state)
{
    bench::ensureGuiApplication();
    testsupport::TemporaryHome home;
    MainRoadSession session({}, bench::kScreenSize);
    TestDesktop::WindowSpec photo;
    photo.rect = QRect(200, 150, 2000, 1100);
    photo.colour = 0xff3060a0;
    photo.patches = { { QRect(100, 100, 800, 500), 0xffe0a030 } };
    if (!session.isReady() || !session.startMain()) {
        state.SkipWithError("the main application did not start");
        return;
    }
    session.windows().createWindow(photo);
    // The helper takes its keys a moment after it holds them: the first capture is not timed.
    qsizetype documents = 1;
    if (!session.pressUntil(kAreaCaptureHotKey, [&] { return session.overlayTakesKeys(); })) {
        state.SkipWithError("the hot key opened no overlay");
        return;
    }
    if (!selectAndCapture(session, documents)) {
        state.SkipWithError("the first capture did not reach the library");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        session.press(kAreaCaptureHotKey);
        if (!testsupport::processEventsUntil([&] { return session.overlayTakesKeys(); })
            || !selectAndCapture(session, ++documents)) {
            state.SkipWithError("a capture did not reach the library");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_AreaHotKeyToTheDocumentInTheLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
