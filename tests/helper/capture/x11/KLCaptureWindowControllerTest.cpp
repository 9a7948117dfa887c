/*
 * Shows the overlay windows of KLCaptureWindowController on the test display and checks how they
 * look, where they lie and which events they pass on. RecordingMode stands in for a capture mode:
 * it draws one white rectangle and counts the events that reach it. The controller is given the
 * mode first, then loads its overlays for screens or for a rectangle, and where visibility matters
 * they are brought to the front and waited for before anything is checked.
 */
#include "CaptureDesktop.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLWindowShapeObjectCreator.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace capturetest;

namespace {

// Drawn by the mode in overlay coordinates (y up).
const QRectF kModeRect(100, 100, 50, 40);

// The counters only ever grow, so a test that wants to start from zero makes a new mode, as the
// loops below do in each pass.
class RecordingMode : public KLCaptureWindowDelegate
{
public:
    void mouseDown(QMouseEvent *) override { ++downs; }
    void mouseUp(QMouseEvent *) override { ++ups; }
    void mouseMoved(QMouseEvent *) override { ++moves; }
    void keyDown(QKeyEvent *) override { ++keys; }
    void drawObjects(QPainter &painter, const QRectF &) override { painter.fillRect(kModeRect, Qt::white); }

    int downs = 0;
    int ups = 0;
    int moves = 0;
    int keys = 0;
};

// The dimming halves each channel of what lies below. A difference of 2 is allowed for rounding;
// blue is not looked at.
bool isDimmedRed(QRgb pixel)
{
    return qAbs(qRed(pixel) - qRed(kRed) / 2) <= 2 && qAbs(qGreen(pixel) - qGreen(kRed) / 2) <= 2;
}

} // namespace

TEST(KLCaptureWindowController, OverlaysDimTheDesktopAndShowTheModesDrawing)
{
    for (const bool compositor : { false, true }) {
        SCOPED_TRACE(compositor ? "compositing" : "not compositing");
        TestDesktop desktop(ownDisplayName());
        ASSERT_TRUE(startManagers(desktop, compositor));
        const xcb_window_t below = desktop.createWindow(colouredWindow({ 300, 300, 300, 200 }, kRed, kRed));
        RecordingMode mode;
        KLCaptureWindowController overlays(&mode);
        overlays.loadViewForScreen(QGuiApplication::screens());
        overlays.makeKeyAndOrderFront();
        ASSERT_EQ(overlays.selectionWindowList().size(), QGuiApplication::screens().size());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlays.selectionWindow()));
        EXPECT_TRUE(overlays.isVisible());
        EXPECT_EQ(overlays.selectionWindow()->geometry(), QRect(0, 0, 1280, 1024));

        // Above the managed window, and passed over by the window finder.
        KLWindowShapeObjectCreator finder;
        // The overlay covers the whole screen above the red window, so without this exclusion the
        // finder would meet the overlay first.
        finder.setExcludedWindowIds(overlays.selectionWindowNumberList());
        ASSERT_TRUE(finder.detectAndHighlightWindowAtPoint(yUp(QPoint(400, 400))));
        EXPECT_EQ(finder.pendingShape()->info.windowId, quint32(below));

        QImage screen;
        // Drawing reaches the screen some time after the window is exposed, so the screen is read
        // again until both pixels are right. Row 1024 - 120 = 904 is y 120 counted from the
        // bottom, inside kModeRect's 100 to 140; a drawing that was not flipped would land near
        // the top and miss it.
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            screen = desktop.screen(QRect(0, 0, 1280, 1024));
            return isDimmedRed(screen.pixel(400, 400)) && screen.pixel(120, 1024 - 120) == 0xffffffff;
        }));
        overlays.orderOut();
        EXPECT_FALSE(overlays.isVisible());
        // Ordering out drops the overlays and does not merely hide them, so pointers taken from
        // the list before must not be used afterwards.
        EXPECT_TRUE(overlays.selectionWindowList().isEmpty());
    }
}

TEST(KLCaptureWindowController, AnOverlayOverARectangleAndTheDisplaysThatGo)
{
    RecordingMode mode;
    KLCaptureWindowController overlays(&mode);
    overlays.loadViewWithFrame(QRect(100, 200, 300, 150));
    ASSERT_EQ(overlays.selectionWindowList().size(), 1);
    EXPECT_EQ(overlays.selectionWindow()->geometry(), QRect(100, 200, 300, 150));
    // (10, 10) lies outside the rectangle, yet the answer is the selection window and not null.
    // Null comes back only once no overlay is left, as the end of this test shows.
    EXPECT_EQ(overlays.windowAtPoint(QPoint(10, 10)), overlays.selectionWindow());

    // A display that is no longer there takes its overlay with it.
    overlays.reloadViewForScreen({});
    EXPECT_TRUE(overlays.selectionWindowList().isEmpty());
    EXPECT_EQ(overlays.selectionWindow(), nullptr);
    EXPECT_EQ(overlays.windowAtPoint(QPoint(10, 10)), nullptr);
}

TEST(KLCaptureWindowController, TheGatesHoldBackTheEventsTheSessionDoesNotWant)
{
    struct Case
    {
        const char *what;
        // The call that closes a gate, or null to leave the overlays as they were set up.
        void (KLCaptureWindowController::*gate)();
        bool clicksArrive;
        bool movesArrive;
    };
    const QList<Case> cases {
        { "open", nullptr, true, true },
        { "no mouse events", &KLCaptureWindowController::disableMouseEvents, false, false },
        { "no mouse-moved events", &KLCaptureWindowController::disableMouseMovedEvents, true, false },
        { "only mouse-moved events", &KLCaptureWindowController::enableOnlyMouseMoveEvents, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMode mode;
        KLCaptureWindowController overlays(&mode);
        overlays.loadViewForScreen(QGuiApplication::screens());
        // Moves are switched on in each case before the gate is applied, so a move that does not
        // arrive was held back by the gate. The open case proves that both kinds get through
        // otherwise.
        overlays.enableMouseMovedEvents();
        overlays.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlays.selectionWindow()));
        if (c.gate)
            (overlays.*c.gate)();
        QWidget *window = overlays.selectionWindow();
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), window->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        // A click is a press and a release, so both counters must follow clicksArrive.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
        EXPECT_EQ(mode.downs > 0, c.clicksArrive);
        EXPECT_EQ(mode.ups > 0, c.clicksArrive);
        EXPECT_EQ(mode.moves > 0, c.movesArrive);
    }
}
