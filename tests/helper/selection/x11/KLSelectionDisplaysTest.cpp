/*
 * Drives the selection tools end to end on a desktop whose monitors, window manager and coloured
 * windows each case sets up itself. A case lays out its displays, waits until Qt reports them,
 * resets the process-wide status and defaults, and then starts a capture through
 * KLCaptureController. From there progress comes through the event loop: the case polls for the
 * session, waits for the overlays to be exposed, and sends pointer input through the desktop. The
 * outcome is read from the CaptureEnd set as the controller's delegate. Pictures and screens are
 * judged by single pixels inside the coloured windows, so those positions and the monitor layout
 * must be changed together.
 */
#include "CaptureDesktop.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLTimedCaptureMode.h"
#include "helper/selection/KLCaptureCommandPanel.h"
#include "helper/selection/KLCaptureCommandPanelBehavior.h"
#include "helper/selection/KLSelectionCaptureController.h"
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/NullScreenGrabber.h"
#include "platform/capture/ScreenGrabber.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"

#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace capturetest;

namespace {

// Both are fully opaque, so a pixel read back can be compared as a whole value. The red parts are
// 0x20 = 32 and 0xa0 = 160; the dimming check of the last case needs the right colour's red to be
// well above zero.
constexpr QRgb kLeftColour = 0xff20a040;
constexpr QRgb kRightColour = 0xffa02080;

// The displays a test sets up, taken away again when it ends, so that the
// other tests on this server see its one screen.
struct TestMonitors
{
    // Removing on entry as well clears displays of the same names that are still there when a case
    // begins. The desktop is held by reference, so it has to be declared before this object and
    // outlive it.
    explicit TestMonitors(TestDesktop &desktop) : desktop(desktop) { desktop.removeMonitors({ "left", "right" }); }
    ~TestMonitors() { desktop.removeMonitors({ "left", "right" }); }
    TestDesktop &desktop;
};

} // namespace

// Two displays side by side: the screen tool outlines the display under the
// pointer, each can be chosen once, and both come as one picture.
TEST(KLSelectionDisplays, ChosenDisplaysComeAsOnePictureOfTheirUnion)
{
    TestDesktop desktop(ownDisplayName());
    const TestMonitors monitors(desktop);
    // The displays meet at x = 640: the left one covers 0 to 639, the right one 640 to 1279. Their
    // union is therefore 1280 by 1024, which the picture's size is checked against.
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    ASSERT_TRUE(desktop.startWindowManager());
    desktop.createWindow(colouredWindow({ 100, 100, 200, 200 }, kLeftColour, kLeftColour));
    desktop.createWindow(colouredWindow({ 900, 600, 200, 200 }, kRightColour, kRightColour));
    // The capture code and Qt each have their own view of the displays, and both must have caught
    // up. A capture started earlier could still see one screen.
    ASSERT_TRUE(testsupport::processEventsUntil([] {
        return KLMultipleScreenCaptureUtility().onlineDisplayCount() == 2 && QGuiApplication::screens().size() == 2;
    }));
    KLAppStatus::appStatus().resetForTesting();
    KLUserDefaults::setInteger(0, QStringLiteral("ShowFlashLight"));
    KLUserDefaults::setInteger(0, QStringLiteral("CaptureMousePointer"));
    // Declared before the controller, so it is destroyed after it and the delegate pointer stays
    // valid for the controller's whole life.
    CaptureEnd end;
    KLCaptureController controller;
    controller.setDelegate(&end);
    // The factory is used again by the second capture below, so it makes a new mode at each call
    // and refers to the controller instead of owning anything.
    controller.setSelectionModeFactory([&] { return std::make_unique<KLSelectionCaptureController>(controller); });
    controller.captureWithKind(KLCaptureKind::FullScreen);
    // Looked up anew at each call, because the second capture has a session of its own. It gives
    // null while no selection mode is active, which the waits rely on.
    const auto session = [&]() -> KLSelectionScreenCaptureSessionManager * {
        const auto *mode = dynamic_cast<KLSelectionCaptureController *>(controller.activeCaptureController());
        return mode ? mode->captureSessionManager() : nullptr;
    };
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session() != nullptr; }));
    // A click sent before an overlay is on the screen would go to whatever window lies beneath it.
    for (KLCaptureWindow *overlay : controller.selectionWindow().selectionWindowList())
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
    // Gives the outlines in the order of the session's annotations, in desktop coordinates: the
    // right display reads as x = 640, not 0. It needs a session that is up.
    const auto chosenScreens = [&] {
        QList<QRectF> frames;
        for (const KLAnnotationObject &shape : session()->getAnnotations())
            frames.append(shape->transformedPath().bounds());
        return frames;
    };
    // The pointer goes to a point 5 pixels up and left first, so the second step is a real motion
    // even if it already rested on the target. For (300, 500) that is (295, 495). Waiting after
    // each step lets the tool see the display under the pointer before the press comes.
    const auto clickAt = [&](const QPoint &point) {
        desktop.movePointer(point - QPoint(5, 5));
        ASSERT_TRUE(desktop.waitForApplication());
        desktop.movePointer(point);
        ASSERT_TRUE(desktop.waitForApplication());
        desktop.click(point);
        ASSERT_TRUE(desktop.waitForApplication());
    };
    clickAt({ 300, 500 });
    ASSERT_EQ(chosenScreens(), QList<QRectF>({ QRectF(0, 0, 640, 1024) }));
    // x = 900 lies in the right display and x = 350 in the left one again. The third click must
    // neither add a second left outline nor take the first away, so two frames remain.
    clickAt({ 900, 500 });
    clickAt({ 350, 500 });
    ASSERT_EQ(chosenScreens(), QList<QRectF>({ QRectF(0, 0, 640, 1024), QRectF(640, 0, 640, 1024) }));

    // The capture action, as the main application's menu asks for it.
    controller.capture();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return end.ended(); }));
    ASSERT_TRUE(end.result);
    ASSERT_EQ(end.pictures().size(), 1);
    const QImage picture = end.pictures().first();
    ASSERT_EQ(picture.size(), QSize(1280, 1024));
    // The union starts at the desktop's origin, so picture and desktop coordinates agree: (150,
    // 150) is inside the window at 100 to 299, and (1000, 700) inside the one at 900 to 1099 by
    // 600 to 799.
    EXPECT_EQ(picture.pixel(150, 150), kLeftColour);
    EXPECT_EQ(picture.pixel(1000, 700), kRightColour);

    // A chosen display that is not grabbed fails the capture: no picture with a blank display in it.
    end = CaptureEnd();
    // The same CaptureEnd object was cleared in place and is still the delegate. Without the
    // clearing, ended() would already be true and the later wait would pass at once.
    controller.captureWithKind(KLCaptureKind::FullScreen);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session() != nullptr; }));
    for (KLCaptureWindow *overlay : controller.selectionWindow().selectionWindowList())
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
    clickAt({ 300, 500 });
    ASSERT_EQ(chosenScreens().size(), 1);
    // Exchanged only now, with the display already chosen, so it is the final grab that fails and
    // not the start of the selection.
    platform::ScreenGrabber::setShared(std::make_unique<platform::NullScreenGrabber>(QStringLiteral("no screen here")));
    controller.capture();
    // The outcome is kept and asserted after the shared grabber is reset. A failing ASSERT returns
    // from the case at once and would leave the failing grabber to the cases that follow.
    const bool ended = testsupport::processEventsUntil([&] { return end.ended(); });
    platform::ScreenGrabber::setShared(nullptr);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(end.result);
    EXPECT_TRUE(end.error);
    controller.setDelegate(nullptr);
}

// "Capture Fullscreen with Delay" over two displays: the display chosen, the
// command panel's capture button counts down before the picture is taken.
TEST(KLSelectionDisplays, ATimedDisplayChoiceCountsDownFromTheCommandPanel)
{
    TestDesktop desktop(ownDisplayName());
    const TestMonitors monitors(desktop);
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    ASSERT_TRUE(desktop.startWindowManager());
    desktop.createWindow(colouredWindow({ 100, 100, 200, 200 }, kLeftColour, kLeftColour));
    ASSERT_TRUE(testsupport::processEventsUntil([] {
        return KLMultipleScreenCaptureUtility().onlineDisplayCount() == 2 && QGuiApplication::screens().size() == 2;
    }));
    KLAppStatus::appStatus().resetForTesting();
    KLUserDefaults::setInteger(0, QStringLiteral("ShowFlashLight"));
    KLUserDefaults::setInteger(0, QStringLiteral("CaptureMousePointer"));
    // A count of 1 keeps the case short but still leaves a countdown for the first wait below to
    // observe.
    KLUserDefaults::setInteger(1, KLTimedCaptureMode::kCountDownTimerKey);
    CaptureEnd end;
    KLCaptureController controller;
    controller.setDelegate(&end);
    controller.setSelectionModeFactory([&] { return std::make_unique<KLSelectionCaptureController>(controller); });
    controller.captureWithKind(KLCaptureKind::TimedFullScreen);
    const auto mode = [&] { return dynamic_cast<KLSelectionCaptureController *>(controller.activeCaptureController()); };
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mode() && mode()->captureSessionManager(); }));
    for (KLCaptureWindow *overlay : controller.selectionWindow().selectionWindowList())
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
    desktop.movePointer({ 295, 495 });
    ASSERT_TRUE(desktop.waitForApplication());
    desktop.movePointer({ 300, 500 });
    ASSERT_TRUE(desktop.waitForApplication());
    desktop.click({ 300, 500 });
    // The lookup is by name and the cast may give null, so the check that follows covers a missing
    // behavior, one of another type and a missing panel.
    const auto behavior = std::dynamic_pointer_cast<KLCaptureCommandPanelBehavior>(
        mode()->captureSessionManager()->behaviorWithId(QStringLiteral("KLCaptureCommandPanelBehavior")));
    ASSERT_TRUE(behavior && behavior->panel());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return behavior->panel()->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(behavior->panel()));
    QToolButton *capture = behavior->panel()->captureButton();
    // The position is taken after the panel is exposed, since the global point depends on where
    // the panel has been placed.
    const QPoint button = capture->mapToGlobal(capture->rect().center());
    desktop.movePointer(button);
    ASSERT_TRUE(desktop.waitForApplication());
    desktop.click(button);

    // Waits for either outcome, so a capture without a countdown is reported as such by the next
    // check instead of as a timeout. The mode is tested first because it is null once no selection
    // is active.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return end.ended() || (mode() && mode()->timedCaptureHandler() && mode()->timedCaptureHandler()->isRunning());
    }));
    ASSERT_FALSE(end.ended()) << "captured at once";
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return end.ended(); }));
    ASSERT_TRUE(end.result);
    ASSERT_EQ(end.pictures().size(), 1);
    EXPECT_EQ(end.pictures().first().size(), QSize(640, 1024));
    EXPECT_EQ(end.pictures().first().pixel(150, 150), kLeftColour);
    controller.setDelegate(nullptr);
}

// A display that comes during an area selection is dimmed like the others,
// and the selection goes on.
TEST(KLSelectionDisplays, ADisplayAddedDuringASelectionGetsItsOverlay)
{
    TestDesktop desktop(ownDisplayName());
    const TestMonitors monitors(desktop);
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_TRUE(desktop.startWindowManager());
    // Placed by itself: the window manager would keep a window on the one display.
    TestDesktop::WindowSpec beyond = colouredWindow({ 800, 100, 200, 200 }, kRightColour, kRightColour);
    beyond.overrideRedirect = true;
    desktop.createWindow(beyond);
    desktop.movePointer({ 5, 5 });
    // The one display as Qt tells it, its size included.
    ASSERT_TRUE(testsupport::processEventsUntil([] {
        return QGuiApplication::screens().size() == 1 && QGuiApplication::primaryScreen()->geometry() == QRect(0, 0, 640, 1024);
    }));
    KLAppStatus::appStatus().resetForTesting();
    KLUserDefaults::setInteger(0, QStringLiteral("ShowFlashLight"));
    CaptureEnd end;
    KLCaptureController controller;
    controller.setDelegate(&end);
    controller.setSelectionModeFactory([&] { return std::make_unique<KLSelectionCaptureController>(controller); });
    controller.captureWithKind(KLCaptureKind::AreaRectangle);
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        const auto *mode = dynamic_cast<KLSelectionCaptureController *>(controller.activeCaptureController());
        return mode && mode->captureSessionManager();
    }));
    ASSERT_EQ(controller.selectionWindow().selectionWindowList().size(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.selectionWindow().selectionWindowList().first()));
    // The point lies in the window at 800 to 999 by 100 to 299 and in the display that is still to
    // come, from x = 640 on.
    const QPoint onTheNewDisplay(900, 200);
    // The undimmed colour is the baseline: without it, the darker pixel read later would prove
    // nothing about the overlay.
    EXPECT_EQ(desktop.screen(QRect(0, 0, 1280, 1024)).pixel(onTheNewDisplay), kRightColour) << "no overlay there yet";

    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return controller.selectionWindow().selectionWindowList().size() == 2; }));
    for (KLCaptureWindow *overlay : controller.selectionWindow().selectionWindowList())
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
    // An exposed overlay need not have reached the screen yet, so the pixel is read repeatedly
    // until it changes. The last value read is kept for the comparison below.
    QRgb shown = 0;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        shown = desktop.screen(QRect(0, 0, 1280, 1024)).pixel(onTheNewDisplay);
        return shown != kRightColour;
    }));
    // Only a fall of the red part below 160 is asked for, not a certain shade, so the strength of
    // the dimming may change freely.
    EXPECT_LT(qRed(shown), qRed(kRightColour)) << "dimmed";
    EXPECT_TRUE(controller.activeCaptureController()) << "the selection goes on";
    controller.cancel();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return end.ended(); }));
    EXPECT_EQ(end.cancels, 1);
    controller.setDelegate(nullptr);
}
