/*
 * Splits the test screen into two monitors of 640 by 1024 and checks that captures and overlays
 * treat them as separate displays of one desktop. The first test follows a frozen picture and a
 * timed capture through to pictures of the whole 1280 by 1024 screen, with a differently coloured
 * window on each half. The second sends mouse moves to the overlays and watches which one is key.
 * Both have to wait until the new monitors are known before they build anything that depends on
 * the list of displays.
 */
#include "CaptureDesktop.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLFullScreenCapture.h"
#include "helper/capture/KLMultipleScreenCapture.h"
#include "helper/capture/KLTimedCaptureMode.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace capturetest;

namespace {

constexpr QRgb kLeftColour = 0xff20a040;
constexpr QRgb kRightColour = 0xffa02080;

} // namespace

// Two displays side by side, each half of the screen.
TEST(KLCaptureDisplays, TheFrozenPictureAndTheCountDownCoverEveryDisplay)
{
    TestDesktop desktop(ownDisplayName());
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    desktop.createWindow(colouredWindow({ 100, 100, 200, 200 }, kLeftColour, kLeftColour));
    desktop.createWindow(colouredWindow({ 900, 600, 200, 200 }, kRightColour, kRightColour));
    // The monitor change arrives as an event, so a utility made too early could still describe a
    // single display.
    ASSERT_TRUE(testsupport::processEventsUntil([] { return KLMultipleScreenCaptureUtility().onlineDisplayCount() == 2; }));

    const KLMultipleScreenCaptureUtility screens;
    EXPECT_TRUE(screens.geometry().areMultipleScreensConnected());
    const platform::Result<QImage> frozen = KLMultipleScreenCapture::frozenImageOfAllDisplays(screens, false);
    ASSERT_TRUE(frozen);
    ASSERT_EQ(frozen->size(), QSize(1280, 1024));
    // (150, 150) lies in the window on the left half and (1000, 700) in the one on the right. Two
    // colours make swapped or repeated halves show up.
    EXPECT_EQ(frozen->pixel(150, 150), kLeftColour);
    EXPECT_EQ(frozen->pixel(1000, 700), kRightColour);

    // A timed full-screen capture counts down on both displays.
    KLAppStatus::appStatus().resetForTesting();
    KLUserDefaults::setInteger(0, QStringLiteral("ShowFlashLight"));
    KLUserDefaults::setInteger(1, KLTimedCaptureMode::kCountDownTimerKey);
    CaptureEnd end;
    KLCaptureController controller;
    controller.setDelegate(&end);
    controller.captureWithKind(KLCaptureKind::TimedFullScreen);
    const auto countDown = [&]() -> KLTimedCaptureMode * {
        const auto *mode = dynamic_cast<KLFullScreenCapture *>(controller.activeCaptureController());
        return mode ? mode->timedCaptureActionHandler() : nullptr;
    };
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return countDown() && countDown()->isRunning(); }));
    QList<QPoint> centres;
    for (const auto &[id, window] : countDown()->windows())
        centres.append(window->geometry().center());
    // The windows are kept by display id, which says nothing about position, so the centres are
    // sorted from left to right before they are compared.
    std::sort(centres.begin(), centres.end(), [](const QPoint &a, const QPoint &b) { return a.x() < b.x(); });
    // QRect::center() halves the sum of the first and last pixel: (0 + 639) / 2 = 319 on the left
    // display, (640 + 1279) / 2 = 959 on the right, and (0 + 1023) / 2 = 511 downwards.
    EXPECT_EQ(centres, QList<QPoint>({ QPoint(319, 511), QPoint(959, 511) }));

    ASSERT_TRUE(testsupport::processEventsUntil([&] { return end.ended(); }));
    ASSERT_TRUE(end.result);
    const QImage picture = end.pictures().first();
    ASSERT_EQ(picture.size(), QSize(1280, 1024));
    EXPECT_EQ(picture.pixel(150, 150), kLeftColour);
    EXPECT_EQ(picture.pixel(1000, 700), kRightColour);
    controller.setDelegate(nullptr);
}

TEST(KLCaptureDisplays, KeyStatusFollowsThePointerFromDisplayToDisplay)
{
    TestDesktop desktop(ownDisplayName());
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return QGuiApplication::screens().size() == 2; }));

    struct Mode : KLCaptureWindowDelegate
    {
        void mouseMoved(QMouseEvent *) override { ++moves; }
        int moves = 0;
    } mode;
    KLCaptureWindowController overlays(&mode);
    overlays.loadViewForScreen(QGuiApplication::screens());
    overlays.enableMouseMovedEvents();
    overlays.makeKeyAndOrderFront();
    ASSERT_EQ(overlays.selectionWindowList().size(), 2);
    KLCaptureWindow *left = overlays.windowAtPoint(QPoint(100, 100));
    KLCaptureWindow *right = overlays.windowAtPoint(QPoint(1000, 100));
    ASSERT_TRUE(left && right && left != right);
    // Before any move the left overlay is key, so the change seen below comes from the move alone.
    EXPECT_EQ(overlays.selectionWindow(), left);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(right));

    // Hands the event straight to an overlay while the real pointer stays where it is. The
    // receiving window and the global point are independent, which lets the last call report a
    // point outside both displays.
    const auto moveTo = [](KLCaptureWindow *window, const QPoint &global) {
        QMouseEvent move(QEvent::MouseMove, QPointF(window->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    };
    moveTo(right, QPoint(1000, 500));
    EXPECT_EQ(overlays.selectionWindow(), right);
    EXPECT_TRUE(right->hasMouseTracking());
    // Mouse tracking moves along with key status: the overlay that loses it stops tracking.
    EXPECT_FALSE(left->hasMouseTracking());
    EXPECT_EQ(mode.moves, 1);
    // A point on no display changes nothing.
    moveTo(right, QPoint(2000, 500));
    // x 2000 is beyond the last column, 1279, so no overlay is found there and the right one stays
    // key.
    EXPECT_EQ(overlays.selectionWindow(), right);
}
