// The helper's capture path on a 2560 × 1440 Xvfb screen of the benchmark's
// own: a real key press (XTest) until the helper's hot key has acted, and
// until the whole screen is grabbed and encoded; and a capture handed to the
// main application's end of the link (over real sockets) until it reaches
// the document engine, measured from the picture in hand.

#include "BenchSizes.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureDocumentCreator.h"
#include "app/capture/KLCaptureProcessDelegate.h"
#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureControllerDelegate.h"
#include "helper/hotkeys/KLHelperHotkeyHandler.h"

#include "shared/appservices/KLAppInstance.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/capture/GlobalHotKeysXcb.h"
#include "platform/ipc/LinkPair.h"
#include "platform/ipc/ServedObject.h"
#include "platform/system/KeyTranslation.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <random>

namespace {

constexpr quint32 kXk3 = 0x33;
constexpr quint32 kXkShift = 0xffe1;
constexpr quint32 kXkControl = 0xffe3;
// The hot key is recorded with this key code and kShiftCommand, while the press is made with the X
// keysyms above. Both sets must describe the same keys, or the action is not called and the wait
// does not end.
constexpr int kThreeKey = 20;
constexpr quint32 kShiftCommand = platform::KeyTranslation::kShiftKeyMask | platform::KeyTranslation::kCommandKeyMask;

// A server of the benchmark's own, with windows of known colours and a noisy
// one as a desktop with a photo would show; Qt runs on it when it runs first.
XvfbDisplay &screen()
{
    // The server is made on the first call and is not deleted, so later callers get the same
    // display for the rest of the process.
    static XvfbDisplay *display = [] {
        XvfbDisplay::Options options;
        options.size = bench::kScreenSize;
        auto *server = new XvfbDisplay(options);
        server->useAsDisplay();
        return server;
    }();
    return *display;
}

void ensureApplication()
{
    // Qt allows one application object per process, so one made earlier by another benchmark is
    // kept, along with its platform.
    if (QCoreApplication::instance())
        return;
    // The server and the platform name must be in place before the constructor below, which loads
    // the platform plugin and connects to the display.
    screen();
    qputenv("QT_QPA_PLATFORM", "xcb");
    // QGuiApplication keeps a reference to argc and the argv pointer for as long as it lives, so
    // these must outlast this function.
    static int argc = 1;
    static char name[] = "pixmosa_bench";
    static char *argv[] = { name, nullptr };
    new QGuiApplication(argc, argv);
}

// Checks the condition between rounds of event handling, so a flag that is already set returns at
// once. There is no time limit: the condition has to come true through an event handled here or
// through another thread.
void waitUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Success, error and cancellation all set the same flag, so a capture that fails still ends the
// wait. The flag stays set until the benchmark clears it.
class TimedCaptures : public KLCaptureControllerDelegate
{
public:
    bool ended = false;
    void captureDidEndWithInfo(const KLCaptureResult &, const QList<QImage> &) override { ended = true; }
    void captureDidEndWithImage(const KLCaptureImage &) override { ended = true; }
    void captureDidEndWithError(const platform::Error &) override { ended = true; }
    void captureDidCancelled() override { ended = true; }
};

// Presses ⇧⌘3 (Shift+Control+3 on X11) and measures until the action was
// taken, or until the capture it starts has its encoded picture.
void hotKeyBenchmark(benchmark::State &state, bool untilCaptured)
{
    ensureApplication();
    TestDesktop desktop(screen().displayName());
    TestDesktop::WindowSpec photo;
    photo.rect = QRect(100, 100, 1600, 900);
    photo.colour = 0xff3060a0;
    desktop.createWindow(photo);
    platform::GlobalHotKeysXcb hotKeys(screen().displayName());
    KLHotKeyTable table;
    table.setRecord(KLHotKeyActions::kFullscreenCapture,
                    KLHotKeyRecord::withCombination(QStringLiteral("⇧⌘3"), kThreeKey, kShiftCommand));
    KLHelperHotkeyHandler handler(KLHelperHotkeyHandler::hotKeysList(table), hotKeys);
    KLCaptureController controller;
    TimedCaptures captures;
    controller.setDelegate(&captures);
    bool acted = false;
    // The action number is ignored. With untilCaptured the action only starts the capture, and the
    // controller's delegate reports its end.
    handler.setActionHandler([&](int) {
        acted = true;
        if (untilCaptured)
            controller.captureWithKind(KLCaptureKind::FullScreen);
    });
    // Registered after the action is set, so that no press can arrive without a handler.
    handler.registerHotKeys(true);
    for (auto _ : state) {
        // Both flags are cleared before the press; left over from the last pass, they would end
        // the wait at once and give a time near zero.
        acted = false;
        captures.ended = false;
        QElapsedTimer clock;
        clock.start();
        desktop.pressKey(kXk3, { kXkControl, kXkShift });
        waitUntil([&] { return untilCaptured ? captures.ended : acted; });
        // Manual time is given in seconds: 25,000,000 ns becomes 0.025, which is reported as 25
        // ms.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_HotKeyToItsAction(benchmark::State &state)
{
    hotKeyBenchmark(state, false);
}
// With manual time only the span passed to SetIterationTime counts, so clearing the flags costs
// nothing in the result.
BENCHMARK(BM_HotKeyToItsAction)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_HotKeyToTheCapturedScreen(benchmark::State &state)
{
    hotKeyBenchmark(state, true);
}
BENCHMARK(BM_HotKeyToTheCapturedScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// --- The hand-over ---------------------------------------------------------------------

class QuietApplication : public KLAppInstance
{
public:
    void setEnabled(bool) override {}
    void setEnabledToolbar(bool) override {}
    void activateIgnoringOtherApps() override {}
};

// Answers as an active application past its first run and without a main window, so the handler
// has no window to work with.
class QuietDelegate : public KLCaptureProcessDelegate
{
public:
    bool isFirstRun() const override { return false; }
    QWidget *mainWindow() const override { return nullptr; }
    void showKelvano() override {}
    void manualUpdate() override {}
    bool canCheckForUpdates() const override { return false; }
    void showAboutWindow() override {}
    void terminateApplication(bool) override {}
    void restartApplication() override {}
    bool isActive() const override { return true; }
    void importPaths(const QStringList &) override {}
    void openActiveBrowserURL() override {}
    void captureURLFromActiveBrowser() override {}
    bool canCaptureURLFromActiveBrowser() const override { return false; }
};

class Engine : public KLCaptureDocumentCreator
{
public:
    qsizetype images = 0;
    QStringList createDocumentWithInfo(const KLCaptureResult &result, qint64, WrittenHandler written) override
    {
        images += result.images.size();
        // The handler is told of the write before this returns, so no disk work enters the time.
        written(true);
        // One entry for each picture: a result with three images gets a list of three.
        return QStringList(result.images.size(), QString());
    }
    bool holdsDocumentAtPath(const QString &) const override { return false; }
    void createMovieDocumentFromPath(const QString &, qint64, bool) override {}
};

// The link needs an object at both ends, but calls here go only from the helper to the main
// application, so the helper's end offers no operations.
class NoRoot : public platform::ServedObject
{
public:
    bool respondsToOperation(const QString &) const override { return false; }
    platform::Result<QVariant> invokeOperation(const QString &, const QVariantList &) override { return QVariant(); }
};

QImage desktopPicture()
{
    QImage picture(bench::kScreenSize, QImage::Format_RGB32);
    picture.fill(0xffececec);
    // The fixed seed gives the same pixels on every run, which keeps the encoded size comparable.
    std::mt19937 random(7);
    std::uniform_int_distribution<quint32> noise(0, 0xffffff);
    // The noisy area is 400 rows by 1250 columns, 500,000 pixels that hardly compress. The picture
    // must be at least 1390 wide and 1400 high for these writes to stay inside it.
    for (int y = 1000; y < 1400; ++y) {
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 140; x < 1390; ++x)
            line[x] = 0xff000000 | noise(random);
    }
    return picture;
}

void BM_CaptureHandedToTheMainApplication(benchmark::State &state)
{
    ensureApplication();
    QuietApplication application;
    QuietDelegate delegate;
    Engine engine;
    KLCaptureAndRecordProcessHandler main(application, delegate, engine);
    // The main application is the first end and the helper the second, hence secondToFirst below.
    // The pair is declared after the handler it serves, so it is destroyed before it.
    auto pair = platform::LinkPair::create(QStringLiteral("Bench.Owner.1"),
                                           KLCaptureAndRecordProcessHandler::servedProtocol().serve(main), QStringLiteral("Bench.Helper.1"),
                                           std::make_shared<NoRoot>());
    if (!pair) {
        state.SkipWithError(qPrintable(pair.error().localizedDescription()));
        return;
    }
    const QImage picture = desktopPicture();
    for (auto _ : state) {
        const qsizetype before = engine.images;
        // Built inside the loop, so turning the picture into a KLCaptureImage is part of the
        // measured time.
        const KLCaptureResult result { { KLCaptureController::captureImage(KLCaptureImageInfo { picture, 1.0f, {}, false }) } };
        const auto answer = pair->secondToFirst().call(KLOwnerOperations::kCaptureDidEndWithInfo, { QVariant(result.toPropertyList()) });
        // An answer alone is not enough: the count must have grown by exactly one by the time the
        // call returns, which shows that the picture reached the engine.
        if (!answer || engine.images != before + 1) {
            state.SkipWithError(answer ? "the capture did not reach the engine"
                                       : qPrintable(answer.error().localizedDescription()));
            break;
        }
    }
}
BENCHMARK(BM_CaptureHandedToTheMainApplication)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
