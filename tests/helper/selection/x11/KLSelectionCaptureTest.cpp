/*
 * Drives selection captures through a real X desktop: synthetic pointer and key events choose an
 * area or window, and the resulting picture is compared with a screenshot of the desktop taken
 * beforehand. The fixture starts a window manager, shows a many-coloured window, and keeps the
 * reference picture. A test then starts a selection, which waits for the overlay to have focus,
 * sends input, and waits for the end to be reported to a shared record. That record holds the
 * pictures, a cancel count or an error, and is emptied before a new capture so that an old end is
 * not mistaken for the new one.
 */
#include "CaptureDesktop.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLTimedCaptureMode.h"
#include "helper/selection/KLCaptureCommandPanel.h"
#include "helper/selection/KLCaptureCommandPanelBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelController.h"
#include "helper/selection/KLFloatingWindowGenerator.h"
#include "helper/selection/KLSelectionCaptureController.h"
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLBaseCreator.h"
#include "shared/interaction/KLBaseTool.h"

#include "helper/capture/KLWindowListing.h"

#include "platform/capture/NullScreenGrabber.h"
#include "platform/capture/NullWindowCatalog.h"
#include "platform/capture/ScreenGrabberPortal.h"
#include "platform/capture/WindowCatalog.h"

#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/FakeScreenshotPortal.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/XKeysyms.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace capturetest;

namespace {

// Covers x 200 to 699 and y 150 to 549 in root coordinates. The points and areas in the tests are
// chosen to fall inside it, so moving it means reckoning them again.
const QRect kWindowRect(200, 150, 500, 400);

// A window of many colours, so that a shifted or scaled picture cannot pass.
TestDesktop::WindowSpec patchworkWindow()
{
    TestDesktop::WindowSpec spec;
    spec.rect = kWindowRect;
    spec.colour = 0xff3060a0;
    // The 10 by 8 grid of 50-point cells fills the 500 by 400 window. Row and column also shift,
    // stretch and colour each patch: row 7, column 9 gives a patch at (457, 357), 23 wide and 26
    // high, coloured (190, 215, 185), which still ends inside the window.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 10; ++column)
            spec.patches.append({ QRect(column * 50 + row, row * 50, 23, 17 + column),
                                  qRgb(20 * column + 10, 30 * row + 5, (row * column * 7) % 256) });
    }
    spec.title = "Patchwork";
    spec.className = "Pixmosa-Test";
    return spec;
}

// Tests talk in root coordinates with y growing downwards, while the session's shapes have y
// growing upwards; yUpRect() is the bridge between the two.
class KLSelectionCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capture status is shared by the whole process, so one test's leftover status must
        // not reach the next.
        KLAppStatus::appStatus().resetForTesting();
        // Settings are shared between tests too. These are put to known values here, so a test may
        // switch one on and rely on the next SetUp() to switch it off.
        KLUserDefaults::setInteger(0, QStringLiteral("ShowFlashLight"));
        KLUserDefaults::setInteger(0, QStringLiteral("PlayClickSound"));
        KLUserDefaults::setInteger(0, QStringLiteral("CaptureMousePointer"));
        // With this on, a new selection opens with the last area already chosen, and the tests
        // that expect exactly one area after a drag would start from another state.
        KLUserDefaults::setInteger(0, KLSelectionScreenCaptureSessionManager::kRememberLastSelectionKey);
        controller.setDelegate(&end);
        // Makes a new mode object for a capture, so pointers got from mode() or session() must not
        // be carried from one capture to the next.
        controller.setSelectionModeFactory([this] { return std::make_unique<KLSelectionCaptureController>(controller); });
        // The window manager has to run before the window is created, as the window tests count on
        // a frame with a title bar.
        ASSERT_TRUE(desktop.startWindowManager());
        window = desktop.createWindow(patchworkWindow());
        // Parks the pointer outside the window before the reference picture is taken.
        desktop.movePointer({ 5, 5 });
        // Starts at the root origin, so a root coordinate can be used directly as a pixel position
        // in this picture.
        before = desktop.screen(QRect(0, 0, 1280, 1024));
    }
    void TearDown() override
    {
        // Cuts the link to the end record first, so nothing the controller does from here on is
        // reported to it.
        controller.setDelegate(nullptr);
        KLAppStatus::appStatus().resetForTesting();
    }

    KLSelectionCaptureController *mode() const
    {
        // Null both when no capture is active and when the active one is of another kind.
        return dynamic_cast<KLSelectionCaptureController *>(controller.activeCaptureController());
    }
    KLSelectionScreenCaptureSessionManager *session() const
    {
        // Null until a selection is running and again after it ended, which startSelection() and
        // the catalog test use as a sign. Other callers dereference it, so they must call it
        // during a selection.
        return mode() ? mode()->captureSessionManager() : nullptr;
    }
    // Starts a capture and waits until its overlays take the pointer.
    void startSelection(KLCaptureKind kind)
    {
        // Assigned in place, so the delegate pointer given to the controller in SetUp() stays
        // valid. Without the reset, a second capture in the same test would find waitForEnd()
        // already satisfied by the first.
        end = CaptureEnd();
        controller.captureWithKind(kind);
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return session() != nullptr; }));
        KLCaptureWindow *overlay = controller.selectionWindow().selectionWindow();
        ASSERT_TRUE(overlay);
        // An overlay that exists may not be on the screen yet; input sent before it is exposed
        // could go to the window below.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
        // Key presses go to the window with the focus, so Return or Escape would miss the overlay
        // without this wait.
        ASSERT_TRUE(testsupport::processEventsUntil([overlay] { return overlay->hasFocus(); }));
    }
    // Input is sent through the X server and reaches the application later. Checking state without
    // this wait would race with the handling of the event.
    void settle() { ASSERT_TRUE(desktop.waitForApplication()); }
    void moveTo(const QPoint &point)
    {
        desktop.movePointer(point);
        settle();
    }
    // A drag with the first button through the points (root coordinates).
    void drag(const QList<QPoint> &points)
    {
        // Hovers over the start before pressing, so the overlay knows what lies there, such as a
        // resize handle. The list must not be empty; a single point makes a plain click.
        moveTo(points.first());
        desktop.pressButton();
        settle();
        // Waiting after each point has the moves handled one by one, as a hand's drag would be,
        // rather than as one jump.
        for (const QPoint &point : points.mid(1))
            moveTo(point);
        desktop.releaseButton();
        settle();
    }
    void press(quint32 keysym)
    {
        desktop.pressKey(keysym);
        settle();
    }
    // The rectangle of the only area chosen, in root coordinates.
    QRect chosenArea() const
    {
        const KLAnnotationObjects shapes = session()->getAnnotations();
        // None or several shapes give a null rectangle, which differs from the areas the tests
        // expect, so a stray extra shape fails the comparison as well.
        if (shapes.size() != 1)
            return {};
        return yUpRect(shapes.first()->transformedPath().bounds());
    }
    static QRect yUpRect(const QRectF &rect)
    {
        // The top edge in y-down terms is the screen height less the upper edge in y-up terms. On
        // a screen 1024 high, a shape at y 674 with height 150 gives 1024 - 674 - 150 = 200.
        // Fractions are cut off, not rounded.
        return QRect(int(rect.x()), int(kScreenHeight - rect.y() - rect.height()), int(rect.width()), int(rect.height()));
    }
    bool waitForEnd()
    {
        // Returns true for a picture, a cancel and an error alike, so the caller still has to
        // check which one came; false means that the wait ran out.
        return testsupport::processEventsUntil([this] { return end.ended(); });
    }

    // Members are destroyed in reverse order: the controller goes first, while the record it
    // reports to and the desktop it shows its windows on still exist. Keep this order.
    TestDesktop desktop { ownDisplayName() };
    CaptureEnd end;
    KLCaptureController controller;
    xcb_window_t window = 0;
    QImage before;
};

} // namespace

TEST_F(KLSelectionCaptureTest, ADraggedResizedAndNudgedAreaIsCapturedPixelForPixel)
{
    startSelection(KLCaptureKind::AreaRectangle);
    // The size is the distance between the first and last points: 450 - 250 = 200 wide and 350 -
    // 200 = 150 high.
    drag({ { 250, 200 }, { 300, 260 }, { 400, 330 }, { 450, 350 } });
    ASSERT_EQ(chosenArea(), QRect(250, 200, 200, 150));
    // The handle in the middle of the right edge, dragged 40 points right.
    drag({ { 450, 275 }, { 470, 275 }, { 490, 275 } });
    ASSERT_EQ(chosenArea(), QRect(250, 200, 240, 150));
    // Each arrow press moves the area by one point and leaves its size alone: x goes from 250 to
    // 252, y from 200 to 199.
    press(kXkRight);
    press(kXkRight);
    press(kXkUp);
    ASSERT_EQ(chosenArea(), QRect(252, 199, 240, 150));
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    const QList<QImage> pictures = end.pictures();
    ASSERT_EQ(pictures.size(), 1);
    // Image equality also takes the pixel format into account, so the picture is brought to RGB32
    // first. This drops the alpha channel and compares colours only.
    EXPECT_EQ(pictures.first().convertToFormat(QImage::Format_RGB32), before.copy(QRect(252, 199, 240, 150)));
    // The status must fall back to 0 when a capture ends, whichever way it ends; the cancel and
    // error tests check the same.
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
}

TEST_F(KLSelectionCaptureTest, RoundAndFreeAreasLeaveTheirOutsideTransparent)
{
    startSelection(KLCaptureKind::AreaCircle);
    // Gives a circle of radius 100 around (400, 300), so picture pixel (x, y) corresponds to root
    // pixel (300 + x, 200 + y).
    drag({ { 300, 200 }, { 400, 300 }, { 500, 400 } });
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    QList<QImage> pictures = end.pictures();
    ASSERT_EQ(pictures.size(), 1);
    const QImage circle = pictures.first();
    ASSERT_EQ(circle.size(), QSize(200, 200));
    // The point (2, 2) is about 139 from the centre (100, 100), well beyond the radius. The
    // opposite corner is checked too, as a shifted mask could pass at one of them.
    EXPECT_EQ(qAlpha(circle.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(circle.pixel(197, 197)), 0);
    EXPECT_EQ(circle.pixel(100, 100), before.pixel(400, 300));
    // Only 97 above the centre, so just inside the rim: a circle drawn too small would fail here.
    EXPECT_EQ(circle.pixel(100, 3), before.pixel(400, 203));

    // A triangle traced by hand: the corner beside its slope stays empty.
    startSelection(KLCaptureKind::AreaFreehand);
    // The slope runs from the top left to the bottom right, so the inside is the upper right half,
    // where x - 300 is at least y - 200.
    drag({ { 300, 200 }, { 500, 200 }, { 500, 400 }, { 300, 200 } });
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    pictures = end.pictures();
    ASSERT_EQ(pictures.size(), 1);
    const QImage triangle = pictures.first();
    // A freehand outline need not span the full 200 points, so a few are allowed to be missing and
    // the positions below are reckoned from the picture's actual size.
    ASSERT_GE(triangle.width(), 195);
    // Bottom left, on the empty side of the slope. The next check takes the top right, on the
    // filled side.
    EXPECT_EQ(qAlpha(triangle.pixel(10, triangle.height() - 10)), 0);
    EXPECT_EQ(triangle.pixel(triangle.width() - 10, 10), before.pixel(300 + triangle.width() - 9, 210));
}

TEST_F(KLSelectionCaptureTest, TheWindowToolTakesTheWindowUnderThePointer)
{
    startSelection(KLCaptureKind::Window);
    moveTo({ 400, 300 });
    moveTo({ 420, 320 });
    // Hovering only highlights a window; it is the click that makes it the chosen shape.
    desktop.click({ 420, 320 });
    settle();
    ASSERT_EQ(session()->getAnnotations().size(), 1);
    // The ID recorded is that of the application's own window, not of the frame the window manager
    // put around it.
    EXPECT_EQ(session()->getAnnotations().first()->getInfo().value("windowID").toUInt(), window);
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    ASSERT_EQ(end.result->images.size(), 1);
    EXPECT_EQ(end.result->images.first().captureTitle, QStringLiteral("Patchwork"));
    const QImage framed = end.pictures().first();
    EXPECT_GT(framed.height(), kWindowRect.height()) << "with the title bar";

    // "CaptureShadow" leaves the window manager's frame out.
    KLUserDefaults::setInteger(1, KLSelectionScreenCaptureSessionManager::kCaptureShadowKey);
    // The setting is changed between the captures, so the second selection starts with it on.
    startSelection(KLCaptureKind::Window);
    moveTo({ 400, 300 });
    desktop.click({ 420, 320 });
    settle();
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(end.pictures().size(), 1);
    const QImage content = end.pictures().first().convertToFormat(QImage::Format_RGB32);
    // Where the window manager put the window's inside.
    const QRectF inside = platform::WindowCatalog::shared().window(window).valueOr({}).contentFrame;
    // Without the frame the picture has exactly the size the window was created with, unlike the
    // taller one above.
    EXPECT_EQ(content.size(), kWindowRect.size());
    // The position is asked of the catalog rather than taken from kWindowRect, since framing may
    // have moved the content. The catalog's rectangle is y-up and has to be flipped.
    EXPECT_EQ(content, before.copy(yUpRect(inside)));
    // SetUp() does not reset this key, so the test has to put it back itself.
    KLUserDefaults::setInteger(0, KLSelectionScreenCaptureSessionManager::kCaptureShadowKey);
}

TEST_F(KLSelectionCaptureTest, AltSwitchesAnAreaSelectionToTheWindowUnderThePointer)
{
    startSelection(KLCaptureKind::AreaRectangle);
    moveTo({ 420, 320 });
    // Alt is held through the move and the click, because the window choice lasts only while it is
    // down. A move after the press shows what is then under the pointer.
    desktop.setKeyDown(kXkAltL, true);
    settle();
    moveTo({ 430, 330 });
    EXPECT_EQ(session()->areaSelectionType(), 2u);
    desktop.click({ 430, 330 });
    desktop.setKeyDown(kXkAltL, false);
    settle();
    // The window chosen with Alt down stays chosen after the key is released.
    ASSERT_EQ(session()->getAnnotations().size(), 1);
    EXPECT_EQ(session()->getAnnotations().first()->getInfo().value("windowID").toUInt(), window);
    press(kXkEscape);
    ASSERT_TRUE(waitForEnd());
}

TEST_F(KLSelectionCaptureTest, EscapeCancelsWithNothingCaptured)
{
    startSelection(KLCaptureKind::AreaRectangle);
    // An area is chosen first, so the test shows that Escape drops a finished selection and not
    // just an empty one.
    drag({ { 250, 200 }, { 350, 300 } });
    ASSERT_EQ(session()->getAnnotations().size(), 1);
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), KLAppStatus::Capture);
    press(kXkEscape);
    ASSERT_TRUE(waitForEnd());
    // A cancel is an outcome of its own: reported exactly once, with neither a result nor an
    // error.
    EXPECT_EQ(end.cancels, 1);
    EXPECT_FALSE(end.result);
    EXPECT_FALSE(end.error);
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
    EXPECT_FALSE(controller.activeCaptureController());
}

TEST_F(KLSelectionCaptureTest, TheRememberedAreaReturnsAtTheNextCapture)
{
    KLUserDefaults::setInteger(1, KLSelectionScreenCaptureSessionManager::kRememberLastSelectionKey);
    startSelection(KLCaptureKind::AreaRectangle);
    drag({ { 260, 210 }, { 360, 290 } });
    ASSERT_EQ(chosenArea(), QRect(260, 210, 100, 80));
    // The area is remembered from a capture carried through to the end, not just from the drag.
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);

    startSelection(KLCaptureKind::AreaRectangle);
    // No input was sent since the start, so this area can only be the remembered one.
    ASSERT_EQ(chosenArea(), QRect(260, 210, 100, 80));
    // It keeps the overlay's scale, so its handles draw at their size.
    EXPECT_EQ(session()->getAnnotations().first()->zoomFactor(), 1.0);
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(end.pictures().size(), 1);
    EXPECT_EQ(end.pictures().first().convertToFormat(QImage::Format_RGB32), before.copy(QRect(260, 210, 100, 80)));
}

TEST_F(KLSelectionCaptureTest, AChosenWindowShowsOnlyWhereNothingCoversIt)
{
    TestDesktop::WindowSpec cover;
    // Overlaps the patchwork window in x 600 to 699 and y 400 to 549. The point named covered,
    // (650, 500), lies in that overlap, while free, (400, 300), lies on the patchwork alone.
    cover.rect = QRect(600, 400, 300, 250);
    cover.colour = 0xffe0c020;
    cover.title = "Cover";
    cover.className = "Pixmosa-Test";
    desktop.createWindow(cover);
    desktop.movePointer({ 5, 5 });
    // The fixture's reference picture was taken before the cover existed, so this test needs its
    // own.
    const QImage shown = desktop.screen(QRect(0, 0, 1280, 1024));
    startSelection(KLCaptureKind::Window);
    moveTo({ 300, 300 });
    desktop.click({ 300, 300 });
    settle();
    ASSERT_EQ(session()->getAnnotations().size(), 1);
    EXPECT_EQ(session()->getAnnotations().first()->getInfo().value("windowID").toUInt(), window);
    QImage overlay;
    const QPoint free(400, 300);
    const QPoint covered(650, 500);
    // The chosen window shows undimmed, the window above it stays dimmed.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        // The overlay repaints some time after the click, so the screen is read again until the
        // uncovered point has its full colour. The last picture read is used for the checks below.
        overlay = desktop.screen(QRect(0, 0, 1280, 1024));
        return overlay.pixel(free) == shown.pixel(free);
    }));
    EXPECT_NE(overlay.pixel(covered), shown.pixel(covered));
    // Different is not enough: dimming has to make the cover darker. Its red of 224 leaves clear
    // room for a drop.
    EXPECT_LT(qRed(overlay.pixel(covered)), qRed(shown.pixel(covered)));
    press(kXkEscape);
    ASSERT_TRUE(waitForEnd());
}

// The main application's window goes when it is deactivated: a second later
// the window choice looks again at what lies under the pointer, which has
// not moved.
TEST_F(KLSelectionCaptureTest, AfterTheMainApplicationIsDeactivatedTheWindowUnderThePointerIsFoundAgain)
{
    TestDesktop::WindowSpec front;
    // Lies wholly inside the patchwork window, so once it is gone the same pointer position is
    // over the patchwork.
    front.rect = QRect(300, 250, 200, 150);
    front.colour = 0xffe0c020;
    front.title = "Front";
    front.className = "Pixmosa-Test";
    const xcb_window_t frontWindow = desktop.createWindow(front);
    startSelection(KLCaptureKind::Window);
    // Reads the window highlighted under the pointer before any click: the active tool's creator
    // holds it as a pending object. Gives 0 if nothing is pending or the creator is of another
    // type.
    const auto highlighted = [this] {
        const auto creator = session()->activeTool()->getCreator();
        const auto *windows = dynamic_cast<const KLBaseCreator *>(creator.get());
        const KLAnnotationObject pending = windows ? windows->pendingObject() : nullptr;
        return pending ? pending->getInfo().value("windowID").toUInt() : 0u;
    };
    moveTo({ 380, 300 });
    moveTo({ 400, 320 });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return highlighted() != 0; }));
    // This local hides the fixture's picture of the same name: here it is the window ID
    // highlighted at the start.
    const xcb_window_t before = highlighted();
    ASSERT_NE(before, window);
    desktop.iconify(frontWindow);
    ASSERT_TRUE(TestDesktop::waitFor([&] { return !desktop.isViewable(frontWindow); }));
    // Whatever the window's going made the application do is done.
    settle();
    // Sets the baseline: with the front window gone and the pointer still, the highlight is out of
    // date. The change seen later must therefore come from the deactivation.
    ASSERT_EQ(highlighted(), before) << "nothing looked again without a pointer move";

    controller.kelvanoIsDeactive();
    // Together the two waits bracket the one-second delay: no change in the first 700
    // milliseconds, then a change within the next 3 seconds. Events are processed during the first
    // wait too, so a look that came too early would be caught.
    EXPECT_FALSE(testsupport::processEventsUntil([&] { return highlighted() == window; }, std::chrono::milliseconds(700)));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return highlighted() == window; }, std::chrono::seconds(3)));
    press(kXkEscape);
    ASSERT_TRUE(waitForEnd());
}

TEST_F(KLSelectionCaptureTest, ATimedCaptureTakesTheAreaAfterTheCountDown)
{
    // A short count keeps the run quick and within the time waitForEnd() allows.
    KLUserDefaults::setInteger(1, KLTimedCaptureMode::kCountDownTimerKey);
    startSelection(KLCaptureKind::AreaRectangle);
    drag({ { 250, 200 }, { 350, 300 } });
    ASSERT_EQ(chosenArea(), QRect(250, 200, 100, 100));
    controller.timedCapture();
    ASSERT_TRUE(mode()->timedCaptureHandler());
    EXPECT_EQ(mode()->timedCaptureHandler()->windows().size(), 1u);
    // The call only starts the count down and returns; the picture arrives later, from the event
    // loop.
    EXPECT_FALSE(end.ended());
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    ASSERT_EQ(end.pictures().size(), 1);
    EXPECT_EQ(end.pictures().first().convertToFormat(QImage::Format_RGB32), before.copy(QRect(250, 200, 100, 100)));
}

TEST_F(KLSelectionCaptureTest, AFrozenScreenCaptureCutsTheStillPicture)
{
    startSelection(KLCaptureKind::FrozenScreen);
    // A window opening after the screens were frozen is not in the capture.
    TestDesktop::WindowSpec late;
    // Falls wholly inside the area dragged below, x 250 to 399 and y 200 to 299, so a live grab
    // would show it and fail the comparison.
    late.rect = QRect(260, 210, 120, 90);
    late.colour = 0xffe0c020;
    late.title = "Late";
    late.className = "Pixmosa-Test";
    // The window manager leaves such a window alone, so it appears unframed at exactly this place.
    late.overrideRedirect = true;
    desktop.createWindow(late);
    drag({ { 250, 200 }, { 300, 250 }, { 400, 300 } });
    ASSERT_EQ(chosenArea(), QRect(250, 200, 150, 100));
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    ASSERT_EQ(end.pictures().size(), 1);
    // The reference from SetUp() serves here because the desktop was frozen before the late window
    // opened.
    EXPECT_EQ(end.pictures().first().convertToFormat(QImage::Format_RGB32), before.copy(QRect(250, 200, 150, 100)));
}

TEST_F(KLSelectionCaptureTest, TheCommandPanelsButtonCapturesWithoutThePanelInThePicture)
{
    startSelection(KLCaptureKind::AreaRectangle);
    drag({ { 250, 200 }, { 350, 280 }, { 450, 350 } });
    ASSERT_EQ(chosenArea(), QRect(250, 200, 200, 150));
    const auto panelBehavior = std::dynamic_pointer_cast<KLCaptureCommandPanelBehavior>(
        session()->behaviorWithId(QStringLiteral("KLCaptureCommandPanelBehavior")));
    // The pointer is null both when the session has no such behaviour and when it has another
    // type; the panel is checked as well before it is used.
    ASSERT_TRUE(panelBehavior && panelBehavior->panel());
    KLCaptureCommandPanel *panel = panelBehavior->panel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    // Inside the area, by its bottom-right corner.
    EXPECT_TRUE(QRect(250, 200, 200, 150).contains(panel->geometry()));
    const QPoint button = panel->captureButton()->mapToGlobal(panel->captureButton()->rect().center());
    moveTo(button);
    desktop.click(button);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    ASSERT_EQ(end.pictures().size(), 1);
    EXPECT_EQ(end.pictures().first().convertToFormat(QImage::Format_RGB32), before.copy(QRect(250, 200, 200, 150)));
}

TEST_F(KLSelectionCaptureTest, AWidthTypedIntoTheDimensionPanelResizesTheArea)
{
    startSelection(KLCaptureKind::AreaRectangle);
    drag({ { 250, 200 }, { 350, 280 }, { 450, 350 } });
    ASSERT_EQ(chosenArea(), QRect(250, 200, 200, 150));
    const auto behavior = std::dynamic_pointer_cast<KLCaptureDimensionPanelBehavior>(
        session()->behaviorWithId(QStringLiteral("KLCaptureDimensionPanelBehavior")));
    ASSERT_TRUE(behavior && behavior->captureDimenionsPanel());
    KLCaptureDimensionPanelController *panel = behavior->captureDimenionsPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    // The area spans 150 points from y 200, so its lower edge is at 350 and the panel starts at
    // 360.
    EXPECT_EQ(panel->geometry().top(), 360) << "10 points under the area";
    QLineEdit *width = panel->widthField();
    const QPoint field = width->mapToGlobal(width->rect().center());
    moveTo(field);
    desktop.click(field);
    // The digits must reach the field: with the focus still on the overlay they would be handled
    // as keys of the selection.
    ASSERT_TRUE(testsupport::processEventsUntil([width] { return width->hasFocus(); }));
    // Selecting the old width first makes the digits replace it instead of being added to it.
    desktop.pressKey(0x61, { 0xffe3 }); // Ctrl+A
    // The key symbols of digits equal their ASCII codes, so these are 3, 2 and 0, giving a width
    // of 320.
    for (const quint32 digit : { 0x33, 0x32, 0x30 })
        press(digit);
    press(kXkReturn);
    EXPECT_TRUE(testsupport::processEventsUntil([this] { return chosenArea() == QRect(250, 200, 320, 150); }))
        << "the top-left corner stays";
    // Return captures when the overlay has the focus, as in the other tests. In the field it only
    // applies the number, so the selection must still be active.
    EXPECT_TRUE(controller.activeCaptureController()) << "Return in the field captures nothing";
    controller.cancel();
    ASSERT_TRUE(waitForEnd());
}

// Over a frozen desktop a floating window is captured from the picture
// taken of it when the desktop froze, which lives in a folder of the user's
// own until the capture ends.
TEST_F(KLSelectionCaptureTest, AFloatingWindowIsCapturedFromItsPictureOfTheFrozenMoment)
{
    TestDesktop::WindowSpec palette;
    // Overlaps the patchwork in x 600 to 699, so the click at (650, 350) has two windows under it
    // and must find the floating one on top.
    palette.rect = QRect(600, 300, 200, 150);
    palette.colour = 0xffe0c020;
    palette.patches.append({ QRect(10, 10, 40, 30), 0xff20a040 });
    palette.title = "Palette";
    palette.className = "Pixmosa-Test";
    palette.type = "_NET_WM_WINDOW_TYPE_UTILITY";
    palette.pid = 4242;
    const xcb_window_t floating = desktop.createWindow(palette);
    desktop.movePointer({ 5, 5 });
    QRect frame;
    // The moment is pictured once the window manager has framed the window and it shows.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        frame = yUpRect(platform::WindowCatalog::shared().window(floating).valueOr({}).frame);
        // An unknown window yields an empty frame, which is tested first so that no pixel is read
        // from an empty picture. The middle of the window lies outside the green patch, so it
        // shows the plain colour.
        return !frame.isEmpty() && desktop.screen(frame).pixel(frame.width() / 2, frame.height() / 2) == palette.colour;
    }));
    settle();
    const QImage frozenMoment = desktop.screen(QRect(0, 0, 1280, 1024));

    startSelection(KLCaptureKind::FrozenScreen);
    ASSERT_TRUE(mode()->floatingWindowGenerator());
    const KLFloatingWindowGenerator &pictures = *mode()->floatingWindowGenerator();
    ASSERT_TRUE(pictures.isFloatingWindow(floating));
    // The path is copied now, because the generator belongs to the mode and the folder is looked
    // for again after the capture ended.
    const QString folder = pictures.folderPath();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // No access bit may be set for the group or for others, as the folder holds pictures of the
    // user's windows.
    EXPECT_EQ(QFileInfo(folder).permissions() & others, QFile::Permissions());

    const QPoint inBoth(650, 350);
    // Stops 10 points short, so that the move after Alt goes down is a real one.
    moveTo(inBoth - QPoint(10, 10));
    desktop.setKeyDown(kXkAltL, true);
    settle();
    moveTo(inBoth);
    EXPECT_EQ(session()->areaSelectionType(), 2u);
    desktop.click(inBoth);
    desktop.setKeyDown(kXkAltL, false);
    settle();
    ASSERT_EQ(session()->getAnnotations().size(), 1);
    const QVariantMap info = session()->getAnnotations().first()->getInfo();
    EXPECT_EQ(info.value("windowID").toUInt(), floating);
    EXPECT_TRUE(info.value("FloatingWindowStateKey").toBool());
    press(kXkReturn);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(end.result);
    ASSERT_EQ(end.pictures().size(), 1);
    // The picture covers the whole frame, title bar included, as it looked at the moment of
    // freezing.
    EXPECT_EQ(end.pictures().first().convertToFormat(QImage::Format_RGB32), frozenMoment.copy(frame));
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the pictures go with the capture";
}

// A grab that fails ends the capture with its error: no picture of it is kept,
// none is blank. The area and the window are chosen first; a frozen screen
// that cannot be pictured ends before anything shows.
TEST_F(KLSelectionCaptureTest, AGrabThatFailsEndsTheCaptureWithItsErrorAndKeepsNothing)
{
    const struct
    {
        const char *what;
        KLCaptureKind kind;
        // Left empty for the frozen screen, where nothing can be chosen; the loop branches on
        // that.
        std::function<void()> choose;
    } cases[] = {
        { "an area", KLCaptureKind::AreaRectangle, [this] { drag({ { 250, 200 }, { 450, 350 } }); } },
        { "a window", KLCaptureKind::Window, [this] {
             moveTo({ 400, 300 });
             desktop.click({ 420, 320 });
             settle();
         } },
        { "a frozen screen", KLCaptureKind::FrozenScreen, nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Installed before the capture starts, and again in each round because the round's end
        // removes it. Choosing an area or a window still works, as the failure comes only with the
        // grab after Return.
        platform::ScreenGrabber::setShared(std::make_unique<platform::NullScreenGrabber>(QStringLiteral("no screen here")));
        if (c.choose) {
            startSelection(c.kind);
            c.choose();
            ASSERT_EQ(session()->getAnnotations().size(), 1);
            press(kXkReturn);
        } else {
            // startSelection() would wait for an overlay that does not come, so the record is
            // reset and the capture started by hand.
            end = CaptureEnd();
            controller.captureWithKind(c.kind);
        }
        // The outcome is kept and checked only after the shared grabber is put back, since a fatal
        // assertion leaves the test at once and later tests would inherit the failing grabber.
        const bool ended = waitForEnd();
        platform::ScreenGrabber::setShared(nullptr);
        ASSERT_TRUE(ended);
        EXPECT_FALSE(end.result);
        ASSERT_TRUE(end.error);
        EXPECT_TRUE(end.error->localizedDescription().contains(QStringLiteral("no screen here")))
            << end.error->localizedDescription().toStdString();
        // A failure must not also be counted as a cancel by the user.
        EXPECT_EQ(end.cancels, 0);
        EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
        EXPECT_FALSE(controller.activeCaptureController());
    }
}

// The desktop portal can neither draw the pointer in nor leave it out: with
// "CaptureMousePointer" on, the area comes as the desktop's screenshot has it.
TEST_F(KLSelectionCaptureTest, WithThePortalAnAreaIsTakenAsTheDesktopGivesIt)
{
    KLUserDefaults::setInteger(1, QStringLiteral("CaptureMousePointer"));
    // Among the user's pictures, where the portal's files are kept after reading.
    const QString screenshot = QDir::home().filePath(QStringLiteral("Screenshot.png"));
    // The fake portal hands out this file as its screenshot. PNG is lossless, so the captured area
    // can be compared with the reference pixel for pixel.
    ASSERT_TRUE(before.save(screenshot, "PNG"));
    PrivateBus bus;
    BusService portal(bus.address(), platform::ScreenGrabberPortal::kServiceName,
                      QStringLiteral("/org/freedesktop/portal/desktop"), std::make_unique<FakeScreenshotPortal>(0, screenshot));
    ASSERT_TRUE(portal.isServing());
    // Connects to the test's private bus, where the fake portal serves, and not to the user's
    // session bus.
    platform::ScreenGrabber::setShared(std::make_unique<platform::ScreenGrabberPortal>(bus.address()));

    startSelection(KLCaptureKind::AreaRectangle);
    drag({ { 250, 200 }, { 350, 280 }, { 450, 350 } });
    ASSERT_EQ(chosenArea(), QRect(250, 200, 200, 150));
    press(kXkReturn);
    const bool ended = waitForEnd();
    // Put back before the assertions, which may leave the test, and while the bus and the portal
    // service still exist.
    platform::ScreenGrabber::setShared(nullptr);
    KLUserDefaults::setInteger(0, QStringLiteral("CaptureMousePointer"));
    ASSERT_TRUE(ended);
    ASSERT_FALSE(end.error) << end.error->localizedDescription().toStdString();
    ASSERT_TRUE(end.result);
    ASSERT_EQ(end.pictures().size(), 1);
    EXPECT_EQ(end.pictures().first().convertToFormat(QImage::Format_RGB32), before.copy(QRect(250, 200, 200, 150)));
}

// Where the desktop lists no windows (the null catalog of a Wayland session),
// a window or menu capture ends at once and tells why, whichever step it is.
TEST_F(KLSelectionCaptureTest, WithoutAWindowCatalogWindowAndMenuCapturesSayWhy)
{
    platform::WindowCatalog::setShared(
        std::make_unique<platform::NullWindowCatalog>(QStringLiteral("this is a Wayland session")));
    for (const KLCaptureKind kind : { KLCaptureKind::Window, KLCaptureKind::MenuCapture, KLCaptureKind::MenuCaptureSecondStep }) {
        SCOPED_TRACE(captureKindName(kind).toStdString());
        // No overlay is expected, so these captures are started directly instead of through
        // startSelection(), which would wait for one.
        end = CaptureEnd();
        controller.captureWithKind(kind);
        ASSERT_TRUE(waitForEnd());
        EXPECT_FALSE(end.result);
        ASSERT_TRUE(end.error);
        EXPECT_EQ(end.error->code(), KLWindowListing::kWindowsNotListedErrorCode);
        EXPECT_TRUE(end.error->localizedDescription().contains(QStringLiteral("does not let programs see")))
            << end.error->localizedDescription().toStdString();
        // The description says what is wrong in general, while the catalog's own text travels
        // separately as the failure reason.
        EXPECT_TRUE(end.error->userInfo().value(platform::kLocalizedFailureReasonKey).toString().contains(QStringLiteral("Wayland")));
        EXPECT_FALSE(session()) << "no selection showed";
        EXPECT_EQ(KLAppStatus::appStatus().getAppStatus(), 0);
    }
    // Takes the null catalog out again, as the catalog is shared by the whole process and the
    // other tests need real windows.
    platform::WindowCatalog::setShared(nullptr);
}
