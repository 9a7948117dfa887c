/*
 * Drives KLCaptureController on the X display named by ownDisplayName() and checks what its
 * delegate hears: pictures, a cancel or an error. A typical test sets defaults, draws windows
 * through TestDesktop, asks for a capture by kind and runs the event loop until CaptureEnd has an
 * outcome. Captures run asynchronously, so their results mean nothing before such a wait. The
 * application status, the defaults, the shared grabber and the shared sound server belong to the
 * whole process, so a value changed in one test reaches the next unless the test or the fixture
 * sets it back.
 */
#include "CaptureDesktop.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLFullScreenCapture.h"
#include "helper/capture/KLMenuCapture.h"
#include "helper/capture/KLMenuCaptureTutorialController.h"
#include "helper/capture/KLMenuCaptureTutorialPage.h"
#include "helper/capture/KLTimedCaptureMode.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLDrawCustomButton.h"

#include "platform/capture/NullScreenGrabber.h"
#include "platform/capture/ScreenGrabber.h"
#include "platform/capture/WindowCatalog.h"
#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/SoundRecording.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QApplication>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <gtest/gtest.h>

using namespace capturetest;

namespace {

// Covers x 200 to 499 and y 150 to 349 from the top left of the screen, clear of the count-down
// panel, which starts at (579, 455). The probes in expectWindowPixels rely on the 300 by 200 size.
const QRect kWindowRect(200, 150, 300, 200);
constexpr QRgb kBlue = 0xff2040e0;

class KLCaptureControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A bit left over from another test can keep a capture from starting, as PrepareRecording
        // does in RequestsAndTheCaptureBit.
        KLAppStatus::appStatus().resetForTesting();
        // The flash is off by default here; a test that wants it turns it on after SetUp.
        KLUserDefaults::setInteger(0, QStringLiteral("ShowFlashLight"));
        controller.setDelegate(&end);
    }
    void TearDown() override
    {
        // The wait below still runs the event loop, so the delegate is detached first and a late
        // callback no longer reaches `end`.
        controller.setDelegate(nullptr);
        KLAppStatus::appStatus().resetForTesting();
        // The flash closes on a timer: it is gone before the next test looks at the screen.
        EXPECT_TRUE(testsupport::processEventsUntil(
            [] { return std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible); }));
    }

    bool waitForEnd()
    {
        // False means the wait ran out. Callers assert on it, since the checks that follow read an
        // outcome that would not be there.
        return testsupport::processEventsUntil([this] { return end.ended(); });
    }

    // Null while no capture is active, because dynamic_cast on a null pointer gives null, and null
    // while the active mode is of another kind. Callers ask again on each use and don't keep the
    // pointer, as the mode comes and goes with the capture.
    KLTimedCaptureMode *countDown() const
    {
        const auto *mode = dynamic_cast<KLFullScreenCapture *>(controller.activeCaptureController());
        return mode ? mode->timedCaptureActionHandler() : nullptr;
    }

    // Declared before the controller and so destroyed after it: the controller holds a pointer to
    // it as its delegate.
    CaptureEnd end;
    KLCaptureController controller;
};

// Where the window's inside lies on the screen (root coordinates): a window
// manager moves it below its title bar.
QRect placeOfWindow(xcb_window_t window)
{
    // contentFrame has y growing upwards from the bottom of the screen. On a screen 1024 high, an
    // inside at y 674 with height 200 starts at 1024 - 674 - 200 = 150 from the top. A window the
    // catalog can't find gives an empty rectangle, which the size check in expectWindowPixels
    // turns into a failure.
    const QRectF inside = platform::WindowCatalog::shared().window(window).valueOr({}).contentFrame;
    return QRect(int(inside.x()), int(kScreenHeight - inside.y() - inside.height()), int(inside.width()),
                 int(inside.height()));
}

// The pixels of the window the desktop drew, in a picture of the whole screen.
void expectWindowPixels(const QImage &screen, const QRect &place)
{
    // A failed ASSERT leaves this helper but not the test that called it. It still has to come
    // first, since the probes below are meaningless in a picture of another size.
    ASSERT_EQ(screen.size(), QSize(1280, 1024));
    ASSERT_EQ(place.size(), kWindowRect.size());
    EXPECT_EQ(screen.pixel(place.topLeft() + QPoint(100, 100)), kRed);
    EXPECT_EQ(screen.pixel(place.topLeft() + QPoint(20, 20)), kBlue);
    // The blue patch ends at offset (49, 39) and (50, 40) is red again, so a picture shifted by a
    // single pixel along the diagonal, either way, fails one of these two checks.
    EXPECT_EQ(screen.pixel(place.topLeft() + QPoint(49, 39)), kBlue);
    EXPECT_EQ(screen.pixel(place.topLeft() + QPoint(50, 40)), kRed);
    EXPECT_EQ(screen.pixel(place.bottomRight()), kRed);
}

} // namespace

TEST_F(KLCaptureControllerTest, FullScreenCaptureHoldsWhatTheScreenShows)
{
    for (const bool compositor : { false, true }) {
        SCOPED_TRACE(compositor ? "compositing" : "not compositing");
        // Made anew in each pass, so the managers started for one pass belong to that pass's
        // desktop.
        TestDesktop desktop(ownDisplayName());
        ASSERT_TRUE(startManagers(desktop, compositor));
        const xcb_window_t window = desktop.createWindow(colouredWindow(kWindowRect, kRed, kBlue));
        // The flash is over before the picture is taken.
        KLUserDefaults::setInteger(1, QStringLiteral("ShowFlashLight"));
        // The recorder is reused, and waitForEnd would return at once on the outcome of the pass
        // before.
        end = CaptureEnd();

        controller.captureWithKind(KLCaptureKind::FullScreen);
        // Checked without running the event loop: the capture bit is set before captureWithKind
        // returns, while the capture itself is still to come.
        EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), KLAppStatus::Capture);
        ASSERT_TRUE(waitForEnd());
        ASSERT_TRUE(end.result);
        const QList<QImage> pictures = end.pictures();
        ASSERT_EQ(pictures.size(), 1);
        expectWindowPixels(pictures.first(), placeOfWindow(window));
        EXPECT_EQ(end.result->images.first().imageScale, 1.0f);
        EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
    }
}

TEST_F(KLCaptureControllerTest, AFullScreenCaptureClicksWhileTheSettingIsOn)
{
    // The click goes to a null sink on a private server, so the test can record what was played
    // without any sound hardware.
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    // Replaces the sound server for the whole process; the last line of the test takes it out
    // again.
    platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
    for (const bool click : { true, false }) {
        SCOPED_TRACE(click ? "clicking" : "silent");
        KLUserDefaults::setInteger(click ? 1 : 0, QStringLiteral("PlayClickSound"));
        end = CaptureEnd();
        // Recording begins before the capture is asked for, so the start of the click is not lost.
        SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
        ASSERT_TRUE(recording.isRecording());
        controller.captureWithKind(KLCaptureKind::FullScreen);
        ASSERT_TRUE(waitForEnd());
        EXPECT_TRUE(end.result);
        // The end of the capture does not wait for work on the global thread pool. Letting that
        // finish, for at most ten seconds, keeps the recording from stopping too early.
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
        // With nothing played into it the null sink yields pure zeros, so the silent pass can ask
        // for exactly 0 while the clicking pass only needs a clearly audible level.
        const int peak = SoundRecording::peak(recording.stop());
        if (click)
            EXPECT_GT(peak, 4000);
        else
            EXPECT_EQ(peak, 0);
    }
    KLUserDefaults::setInteger(1, QStringLiteral("PlayClickSound"));
    platform::SoundServer::setShared(nullptr);
}

TEST_F(KLCaptureControllerTest, TimedCaptureCountsDownOnEveryDisplayThenTakesTheScreen)
{
    TestDesktop desktop(ownDisplayName());
    // No window manager runs here, so the window stays exactly at kWindowRect, and the rectangle
    // can be used as its place without asking placeOfWindow.
    desktop.createWindow(colouredWindow(kWindowRect, kRed, kBlue));
    // Two seconds is the shortest count-down that shows a figure change, from 2 to 1, before the
    // capture.
    KLUserDefaults::setInteger(2, KLTimedCaptureMode::kCountDownTimerKey);

    controller.captureWithKind(KLCaptureKind::TimedFullScreen);
    // The mode is made from the event loop some time after the request, so countDown() is null at
    // first and has to be tested before isRunning().
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return countDown() && countDown()->isRunning(); }));
    ASSERT_EQ(countDown()->windows().size(), 1u);
    // Good only while the count-down runs. The windows are gone once the capture has ended, so
    // nothing after waitForEnd may touch this reference.
    KLCountDownWindow &window = *countDown()->windows().begin()->second;
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.timeString(), QStringLiteral("2"));
    // Centred on the 1280 by 1024 screen: the middle (640, 512) less half the panel, 61 and 57,
    // puts the top left corner at (579, 455).
    EXPECT_EQ(window.geometry(), QRect(QPoint(640 - 61, 512 - 57), KLCountDownWindow::kSize));
    // A dark grey panel with the seconds in white.
    const QImage face = window.grab().toImage();
    face.save(testsupport::buildPath(QStringLiteral("tests/helper/capture/x11/count-down.png")));
    for (const int channel : { face.pixelColor(12, 12).red(), face.pixelColor(12, 12).green(), face.pixelColor(12, 12).blue() })
        EXPECT_NEAR(channel, 37, 2);
    EXPECT_NEAR(face.pixelColor(12, 12).alphaF(), 0.95, 0.01);
    // Counting nearly white pixels shows that a figure was drawn without tying the test to the
    // shape a font gives it.
    int white = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            white += face.pixelColor(x, y).lightness() > 240 ? 1 : 0;
    EXPECT_GT(white, 60) << "the figure";
    EXPECT_TRUE(controller.activeCaptureController()->isTimedMode());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return window.timeString() == QStringLiteral("1"); }));
    // One second is still to go when the figure turns to 1, so an end at this point would mean the
    // capture came too early.
    EXPECT_FALSE(end.ended());

    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    // The count-down windows went before the grab.
    expectWindowPixels(end.pictures().first(), kWindowRect);
}

TEST_F(KLCaptureControllerTest, EscapeInAnyProgramCancelsATimedCapture)
{
    TestDesktop desktop(ownDisplayName());
    // Thirty seconds leaves ample time for the key, so the end seen below comes from the cancel
    // and not from a finished count-down.
    KLUserDefaults::setInteger(30, KLTimedCaptureMode::kCountDownTimerKey);
    controller.captureWithKind(KLCaptureKind::TimedFullScreen);
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return countDown() && countDown()->isRunning(); }));

    // The key is pressed on the desktop and not sent to a Qt widget, so it has to be noticed
    // without a window of this program being the target.
    desktop.pressKey(kXkEscape);
    ASSERT_TRUE(waitForEnd());
    // Exactly one: a cancel reported twice would fail here.
    EXPECT_EQ(end.cancels, 1);
    EXPECT_FALSE(end.result);
    EXPECT_EQ(controller.activeCaptureController(), nullptr);
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
}

TEST_F(KLCaptureControllerTest, RequestsAndTheCaptureBit)
{
    KLUserDefaults::setInteger(30, KLTimedCaptureMode::kCountDownTimerKey);
    struct Case
    {
        const char *what;
        KLCaptureKind kind;
        qint32 statusBefore;
        // True means the capture must start and is then cancelled; false means that nothing may
        // start at all.
        bool cancelDuringCountDown;
        // Compared as a whole, so the case fails both when the capture bit stays behind and when
        // somebody else's bit is lost.
        qint32 statusAfter;
    };
    const QList<Case> cases {
        // The previous selection mode, which its requester replaces, starts
        // nothing here and leaves no bit behind.
        { "previous selection mode", KLCaptureKind::PreviousSelectionMode, 0, false, 0 },
        { "previous selection mode, another bit set", KLCaptureKind::PreviousSelectionMode, KLAppStatus::Publishing,
          false, KLAppStatus::Publishing },
        // Nothing starts while a recording is being prepared.
        { "recording prepared", KLCaptureKind::FullScreen, KLAppStatus::PrepareRecording, false,
          KLAppStatus::PrepareRecording },
        // A cancel clears the capture bit whatever else is set.
        { "cancelled", KLCaptureKind::TimedFullScreen, 0, true, 0 },
        { "cancelled while publishing", KLCaptureKind::TimedFullScreen, KLAppStatus::Publishing, true,
          KLAppStatus::Publishing },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole status. The second case ends with Publishing set, yet the third
        // expects PrepareRecording alone.
        KLAppStatus::appStatus().changeAppStatus(c.statusBefore);
        end = CaptureEnd();
        controller.captureWithKind(c.kind);
        if (c.cancelDuringCountDown) {
            ASSERT_TRUE(testsupport::processEventsUntil([this] { return countDown() && countDown()->isRunning(); }));
            // Tests the one bit, since Publishing is set beside it in the last case and a
            // comparison of the whole value would fail.
            EXPECT_TRUE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture);
            controller.cancel();
            ASSERT_TRUE(waitForEnd());
            EXPECT_EQ(end.cancels, 1);
        } else {
            // Here the wait is meant to run out. It lasts twice the controller's own limit for a
            // delayed start, so a capture that was merely put off would still be seen.
            EXPECT_FALSE(testsupport::processEventsUntil([this] { return controller.activeCaptureController() != nullptr; },
                                                         2 * KLCaptureController::kStartWaitLimit));
            EXPECT_FALSE(end.ended());
        }
        EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), c.statusAfter);
    }
}

TEST_F(KLCaptureControllerTest, ANegativeCountDownStartsTheCaptureAtOnce)
{
    TestDesktop desktop(ownDisplayName());
    desktop.createWindow(colouredWindow(kWindowRect, kRed, kBlue));
    // A value below zero behaves like no count-down: the capture runs to its end and the picture
    // is the same as after a normal one.
    KLUserDefaults::setInteger(-3, KLTimedCaptureMode::kCountDownTimerKey);
    controller.captureWithKind(KLCaptureKind::TimedFullScreen);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    expectWindowPixels(end.pictures().first(), kWindowRect);
    EXPECT_EQ(end.windowsShown, QList<bool> { true }) << "the windows come back once the pictures were told";
}

TEST_F(KLCaptureControllerTest, AGrabThatFailsIsAnErrorNotABlankPicture)
{
    platform::ScreenGrabber::setShared(std::make_unique<platform::NullScreenGrabber>(QStringLiteral("no screen here")));
    controller.captureWithKind(KLCaptureKind::FullScreen);
    // The result is kept and asserted only after the shared grabber has been put back, because a
    // failing ASSERT leaves the test at once and later tests would find the null grabber.
    const bool ended = waitForEnd();
    platform::ScreenGrabber::setShared(nullptr);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(end.result);
    ASSERT_TRUE(end.error);
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
}

TEST_F(KLCaptureControllerTest, ModesReportingNothingToKeepEndWithoutACapture)
{
    // No pictures at all: cancelled, not an empty capture.
    controller.getCapturedImageList({});
    // Read without a wait: getCapturedImageList tells the delegate before it returns.
    EXPECT_EQ(end.cancels, 1);
    EXPECT_FALSE(end.result);
    EXPECT_TRUE(end.windowsShown.isEmpty()) << "a cancel brings the windows back itself";
    // A picture that cannot be encoded: an error, after which the windows come back.
    end = CaptureEnd();
    controller.getCapturedImageList({ KLCaptureImageInfo {} });
    EXPECT_TRUE(end.error);
    EXPECT_FALSE(end.result);
    EXPECT_EQ(end.windowsShown, QList<bool> { true });
}

TEST_F(KLCaptureControllerTest, MenuCaptureCutsTheOpenMenusOutAlongTheirOutline)
{
    TestDesktop desktop(ownDisplayName());
    ASSERT_TRUE(desktop.startWindowManager());
    // A grey backdrop over the screen. A picture cut out as a plain rectangle would show this grey
    // at the probes where the cases below expect 0.
    desktop.createWindow(colouredWindow(QRect(0, 0, 1280, 1024), 0xff808080, 0xff808080));
    KLUserDefaults::setInteger(0, KLTimedCaptureMode::kCountDownTimerKey);
    // Marks the menu capture as done before, which keeps the tutorial from opening; the next test
    // sets it to false to get the tutorial.
    KLUserDefaults::setBool(true, KLMenuCapture::kMenuCaptureExecutedStateKey);

    // No menu open: the mode waits, the capture bit goes.
    controller.captureWithKind(KLCaptureKind::MenuCapture);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return KLAppStatus::appStatus().getAppStatus() == 0; }));
    EXPECT_FALSE(end.ended());
    EXPECT_NE(dynamic_cast<KLMenuCapture *>(controller.activeCaptureController()), nullptr);

    // A menu and its submenu beside it, lower down.
    TestDesktop::WindowSpec menu;
    menu.rect = QRect(100, 100, 120, 200);
    menu.colour = kRed;
    // The window manager leaves override-redirect windows alone, so the menus get no frame and
    // stay at the coordinates given.
    menu.overrideRedirect = true;
    menu.type = "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
    desktop.createWindow(menu);
    TestDesktop::WindowSpec submenu = menu;
    submenu.rect = QRect(220, 150, 100, 80);
    submenu.colour = kBlue;
    submenu.type = "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    desktop.createWindow(submenu);

    // Carries on with the mode that has been waiting since the first request, now that there are
    // menus to find.
    controller.captureWithKind(KLCaptureKind::MenuCaptureSecondStep);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    const QImage picture = end.pictures().first();
    // The menu covers (100, 100) to (219, 299) and the submenu (220, 150) to (319, 229). Together
    // they span 220 by 200 pixels, with the picture's origin at (100, 100).
    ASSERT_EQ(picture.size(), QSize(220, 200));
    struct Case
    {
        QPoint at; // within the picture
        QRgb colour;
    };
    // (119, 199) and (219, 129) are the last pixels of the menu and the submenu. (150, 10) and
    // (150, 190) lie above and below the submenu, inside the bounding box but outside both
    // outlines, so they must be fully transparent.
    for (const Case &c : QList<Case> { { { 5, 5 }, kRed }, { { 119, 199 }, kRed }, { { 125, 55 }, kBlue }, { { 219, 129 }, kBlue }, { { 150, 10 }, 0 }, { { 150, 190 }, 0 } }) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(picture.pixel(c.at), c.colour);
    }
    EXPECT_TRUE(KLUserDefaults::boolForKey(KLMenuCapture::kMenuCaptureExecutedStateKey));
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
}

TEST_F(KLCaptureControllerTest, TheFirstMenuCapturesShowTheTutorialFirst)
{
    TestDesktop desktop(ownDisplayName());
    ASSERT_TRUE(desktop.startWindowManager());
    KLUserDefaults::setInteger(0, KLTimedCaptureMode::kCountDownTimerKey);
    KLUserDefaults::setBool(false, KLMenuCapture::kMenuCaptureExecutedStateKey);
    controller.captureWithKind(KLCaptureKind::MenuCapture);
    KLMenuCapture *mode = nullptr;
    // Mode, tutorial and page are tested one after the other, as each is reached through the one
    // before and may still be null while events are processed.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        mode = dynamic_cast<KLMenuCapture *>(controller.activeCaptureController());
        return mode && mode->tutorial() && mode->tutorial()->page() && mode->tutorial()->page()->isVisible();
    }));
    KLDrawCustomButton *gotIt = mode->tutorial()->page()->gotItButton();
    // The click below goes through the X server, which delivers it to whatever window is under the
    // pointer, so the tutorial must be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gotIt->window()));
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), KLAppStatus::Capture);
    // Worked out beforehand, because the button goes away together with the tutorial that the
    // click closes.
    const QPoint button = gotIt->mapToGlobal(gotIt->rect().center());
    desktop.movePointer(button);
    desktop.click(button);
    // The tutorial goes with the darkening, and the count-down (none here)
    // finds no menu open.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !mode->tutorial(); }));
    EXPECT_FALSE(controller.selectionWindow().isVisible());
    ASSERT_TRUE(testsupport::processEventsUntil([] { return KLAppStatus::appStatus().getAppStatus() == 0; }));
    EXPECT_FALSE(end.ended());
}

TEST_F(KLCaptureControllerTest, SelectionIdsGoToTheSelectionModeWhichTheControllerAnimates)
{
    // A selection mode that tells what it was asked.
    struct SelectionMode : KLCaptureProtocol
    {
        // Only notes the kind and never reports an end, so the mode stays active until the next
        // request replaces it or the test cancels.
        void performCaptureForMode(KLCaptureKind kind) override { started = kind; }
        void resetProcess() override {}
        bool isCaptureActionInProgress() const override { return false; }
        KLCaptureProtocolDelegate *delegate() const override { return nullptr; }
        void setDelegate(KLCaptureProtocolDelegate *) override {}
        bool isTimedMode() const override { return false; }
        void setIsTimedMode(bool) override {}
        void marchingAntAnimation() override { ++steps; }

        std::optional<KLCaptureKind> started;
        int steps = 0;
    };
    SelectionMode *made = nullptr;
    // The controller owns the mode it gets; `made` is just a look at the latest one and must not
    // be used after that mode has been replaced.
    controller.setSelectionModeFactory([&made]() -> std::unique_ptr<KLCaptureProtocol> {
        auto mode = std::make_unique<SelectionMode>();
        made = mode.get();
        return mode;
    });
    for (const KLCaptureKind kind : { KLCaptureKind::AreaRectangle, KLCaptureKind::AreaCircle, KLCaptureKind::Window,
                                      KLCaptureKind::AreaFreehand, KLCaptureKind::FrozenScreen }) {
        SCOPED_TRACE(captureId(kind));
        // Cleared so that the wait can succeed only through a new call of the factory, and so that
        // no pointer to the previous mode is followed.
        made = nullptr;
        controller.captureWithKind(kind);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return made && made->started == kind; }));
        EXPECT_EQ(controller.activeCaptureController(), made);
    }
    controller.startAnimationTimer();
    // Three steps show that the timer repeats and does not fire just once.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return made->steps >= 3; }));
    controller.stopAnimationTimer();
    const int steps = made->steps;
    // Expected to run out: four animation periods pass without a further step once the timer has
    // been stopped.
    EXPECT_FALSE(testsupport::processEventsUntil([&] { return made->steps > steps; },
                                                 std::chrono::milliseconds(4 * KLCaptureController::kAnimationMilliseconds)));
    controller.captureDidCancelled();
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
}
