/*
 * Drives a selection session with made-up mouse and key events and checks the shapes it holds, the
 * calls its owner receives and what its panels, magnifier, crosshair and tips show. The fixture
 * joins session, surface and owner; events enter through the session, which passes them to the
 * active tool and the behaviors. Points and frames have y running up, while rows of a QImage run
 * down, so pixel checks flip y. Many settings live in KLUserDefaults, which the tests share, so a
 * test sets the ones it depends on before the session or panel reads them.
 */
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"
#include "helper/selection/KLCaptureCommandPanel.h"
#include "helper/selection/KLCaptureCommandPanelBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelController.h"
#include "helper/selection/KLCapturePropertiesHandler.h"
#include "helper/selection/KLCaptureSessionSurface.h"
#include "helper/selection/KLCrosshairlinesBehavior.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLSelectionSessionOwner.h"
#include "helper/selection/KLStaticCaptueHelpPanelBehavior.h"

#include "helper/capture/KLCaptureWindowController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLAnnotationTool.h"

#include "platform/capture/DisplayGeometry.h"
#include "platform/foundation/Bundle.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/input/Event.h"
#include "platform/ui/ScreenSpace.h"

#include "testsupport/ManualClock.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using platform::Event;
using platform::EventType;

constexpr int kReturn = 36;
constexpr int kEscape = 53;

// Stands in for the session's owner and counts its calls, so a test can tell a plain capture from
// a timed one and from a cancel.
class Owner : public KLSelectionSessionOwner
{
public:
    QList<quint32> ownedWindowList() const override { return {}; }
    void didTriggerCaptureAction() override { ++captures; }
    void didTriggerCancelCaptureSession() override { ++cancels; }
    void didTriggerTimedCaptureAction() override { ++timedCaptures; }
    bool isTimedFullScreenCapture() const override { return timed; }

    // Answered afresh at every query, so a test may switch it in the middle of a session.
    bool timed = false;
    int captures = 0;
    int cancels = 0;
    int timedCaptures = 0;
};

// A screenshot session over overlays that show nothing, driven in overlay points.
class SessionTest : public ::testing::Test
{
protected:
    // The surface and the owner are handed over before the trigger, because the trigger sets up
    // the tool and behaviors that work with them.
    void start(KLCaptureKind kind)
    {
        session->setDatasource(surface);
        session->setOwner(&owner);
        session->executeCaptureTrigger(kind);
    }
    // Ends whichever session is current, also one a test has put in place of the first. The owner
    // is declared last and so destroyed first; the session has to be over before that.
    void TearDown() override { session->endSession(); }

    static Event mouse(EventType type, const QPointF &point, int clicks = 1)
    {
        return Event::mouseEvent(type, point, 0, 0.0, nullptr, clicks, 1.0);
    }
    // Goes to the target in four equal steps, as a real drag sends several events. From 100, 400
    // to 300, 250 they are 150, 362.5, then 200, 325, then 250, 287.5, then the target itself.
    void drag(const QPointF &from, const QPointF &to)
    {
        session->mouseDown(mouse(EventType::LeftMouseDown, from));
        for (int step = 1; step <= 4; ++step)
            session->mouseDragged(mouse(EventType::LeftMouseDragged, from + (to - from) * step / 4));
        session->mouseUp(mouse(EventType::LeftMouseUp, to));
    }
    // Sends both halves of a key press, so it does not matter to a test which half the session
    // acts on.
    void key(int keyCode, quint64 flags = 0)
    {
        session->keyDown(Event::keyEvent(EventType::KeyDown, {}, flags, 0.0, nullptr, {}, {}, false, keyCode));
        session->keyUp(Event::keyEvent(EventType::KeyUp, {}, flags, 0.0, nullptr, {}, {}, false, keyCode));
    }
    // The event carries the full set of modifiers now held, not the one that changed: passing Alt
    // alone after Alt with Shift means that Shift was let go.
    void flags(quint64 modifiers)
    {
        session->flagsChanged(Event::keyEvent(EventType::FlagsChanged, {}, modifiers, 0.0, nullptr, {}, {}, false, 58));
    }
    qint64 areaShapeType() const
    {
        // The cast fails for a tool whose properties are not those of an area, which gives -1; no
        // real shape type in these tests is negative.
        const auto properties = std::dynamic_pointer_cast<KLCapturePropertiesHandler>(
            session->activeTool()->getPropertiesController());
        return properties ? properties->shapeType() : -1;
    }
    // Keyboard tips over the session, on a clock the test moves.
    // Where the desktop lets the windows be chosen and the pointer be left out, unless told.
    std::shared_ptr<KLStaticCaptueHelpPanelBehavior> beginHelpPanel(testsupport::ManualClock &clock,
                                                                    KLStaticCaptueHelpPanelBehavior::Abilities abilities = {}) const
    {
        // This panel is separate from the one the session has for itself, so a test passes it
        // mouse events and ends it directly. The clock belongs to the test and is declared ahead
        // of the panel there, so it outlives it.
        auto help = std::make_shared<KLStaticCaptueHelpPanelBehavior>(clock, abilities);
        help->setDatasource(session);
        help->setHelpDatasource(session);
        // Comes last: the first tip may be shown within this call, and its text depends on what
        // the data sources answer.
        help->beginEventHandler();
        return help;
    }
    // Puts a finished shape into the session without any gesture. The order of calls matters to
    // the tests, since a shape added later lies above the earlier ones.
    std::shared_ptr<KLCaptureShapeObject> addShape(const QRectF &rect, const QString &toolId, const QVariantMap &info = {})
    {
        // The static cast counts on withRect() handing back the capture shape it was given to
        // fill.
        auto shape = std::static_pointer_cast<KLCaptureShapeObject>(
            KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLCaptureShapeObject>()));
        shape->moveToLocation(rect.center());
        shape->setSize(rect.size());
        shape->setToolId(toolId);
        shape->setInfo(info);
        session->addObject(shape);
        return shape;
    }

    // Declared ahead of the surface, whose initializer uses it; members are built in the order of
    // their declaration.
    KLCaptureWindowController overlays { nullptr };
    // With the origin at 0, 0 a point of the overlay has the same coordinates on the screen, so
    // expected frames need no shift.
    std::shared_ptr<KLCaptureSessionSurface> surface
        = std::make_shared<KLCaptureSessionSurface>(overlays, QRect(0, 0, 800, 600), QPointF(0, 0));
    std::shared_ptr<KLSelectionScreenCaptureSessionManager> session
        = std::make_shared<KLSelectionScreenCaptureSessionManager>();
    Owner owner;
};

} // namespace

TEST_F(SessionTest, TheCaptureIdPicksTheTool)
{
    const struct
    {
        KLCaptureKind kind;
        quint64 selectionType;
        // -1 marks the window and display captures, for which no area shape is checked.
        qint64 shapeType;
    } cases[] = { { KLCaptureKind::AreaRectangle, 1, 0 }, { KLCaptureKind::FrozenScreen, 1, 0 }, { KLCaptureKind::AreaCircle, 1, 2 }, { KLCaptureKind::AreaFreehand, 1, 5 }, { KLCaptureKind::Window, 2, -1 }, { KLCaptureKind::FullScreen, 3, -1 }, { KLCaptureKind::TimedFullScreen, 3, -1 } };
    for (const auto &test : cases) {
        SCOPED_TRACE(captureId(test.kind));
        // Each case runs on a session of its own, so no tool or shape of the case before can
        // decide the result. The one being replaced is ended first.
        session->endSession();
        session = std::make_shared<KLSelectionScreenCaptureSessionManager>();
        start(test.kind);
        EXPECT_EQ(session->areaSelectionType(), test.selectionType);
        // The two agree at the start of a session; they part when Alt switches the selection later
        // on.
        EXPECT_EQ(session->sessionStartScreenCaptureType(), test.selectionType);
        if (test.shapeType >= 0) {
            EXPECT_EQ(areaShapeType(), test.shapeType);
        }
    }
}

TEST_F(SessionTest, ADraggedAreaIsCapturedByReturn)
{
    start(KLCaptureKind::AreaRectangle);
    key(kReturn);
    EXPECT_EQ(owner.captures, 0) << "nothing chosen yet";
    drag({ 100, 400 }, { 300, 250 });
    const KLAnnotationObjects shapes = session->getAnnotations();
    ASSERT_EQ(shapes.size(), 1);
    // The drag runs right and down, yet the bounds are normalised: the origin is the smaller x and
    // y, 100 and 250, and the size is 200 × 150.
    EXPECT_EQ(shapes.first()->transformedPath().bounds(), QRectF(100, 250, 200, 150));
    EXPECT_TRUE(std::dynamic_pointer_cast<KLCaptureShapeObject>(shapes.first()));
    key(kReturn);
    EXPECT_EQ(owner.captures, 1);
    EXPECT_EQ(owner.cancels, 0);
}

TEST_F(SessionTest, EscapeCancelsOnlyBetweenGestures)
{
    start(KLCaptureKind::AreaRectangle);
    session->mouseDown(mouse(EventType::LeftMouseDown, { 100, 100 }));
    session->mouseDragged(mouse(EventType::LeftMouseDragged, { 150, 140 }));
    // The key comes up while the button is still held, so a gesture is under way and the session
    // must not end under it.
    session->keyUp(Event::keyEvent(EventType::KeyUp, {}, 0, 0.0, nullptr, {}, {}, false, kEscape));
    EXPECT_EQ(owner.cancels, 0);
    session->mouseUp(mouse(EventType::LeftMouseUp, { 150, 140 }));
    // The gesture is over and has left an area behind; Escape now cancels the whole session,
    // chosen area or not.
    key(kEscape);
    EXPECT_EQ(owner.cancels, 1);
}

TEST_F(SessionTest, LetterKeysChangeTheAreaShapeAndTheOptions)
{
    start(KLCaptureKind::AreaRectangle);
    const struct
    {
        int keyCode;
        // The keys act in turn on one session, so each starts from the shape the one before has
        // left. Key 35 follows key 3 and is expected to find and leave 5.
        qint64 shapeType;
    } shapes[] = { { 8, 2 }, { 3, 5 }, { 35, 5 }, { 15, 0 } };
    for (const auto &test : shapes) {
        SCOPED_TRACE(test.keyCode);
        key(test.keyCode);
        EXPECT_EQ(areaShapeType(), test.shapeType);
    }
    // A known starting value makes the toggle predictable: from 0 the first press gives true and
    // the second false.
    KLUserDefaults::setInteger(0, KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey);
    key(0);
    EXPECT_TRUE(KLUserDefaults::boolForKey(KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey));
    key(0);
    EXPECT_FALSE(KLUserDefaults::boolForKey(KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey));
    // This setting is kept as a number, so it is read back as one; a press takes it from 1 to 0.
    KLUserDefaults::setInteger(1, KLSelectionScreenCaptureSessionManager::kCaptureShadowKey);
    key(1);
    EXPECT_EQ(KLUserDefaults::integerForKey(KLSelectionScreenCaptureSessionManager::kCaptureShadowKey), 0);
}

TEST_F(SessionTest, AltAloneSwitchesAnAreaSelectionToWindows)
{
    start(KLCaptureKind::AreaRectangle);
    // Alt together with another modifier must leave the area selection alone, so this comes before
    // the press of Alt by itself.
    flags(Event::kAlternateKeyMask | Event::kShiftKeyMask);
    EXPECT_EQ(session->areaSelectionType(), 1u);
    flags(Event::kAlternateKeyMask);
    EXPECT_EQ(session->areaSelectionType(), 2u);
    EXPECT_EQ(session->activeTool()->actionID(), QStringLiteral("1002"));
    // The type the session began with stays 1 while the current one is 2, which tells an area
    // session with Alt held from a real window capture.
    EXPECT_EQ(session->sessionStartScreenCaptureType(), 1u);
}

TEST_F(SessionTest, ThePointerDesignatesTheEnclosedShape)
{
    start(KLCaptureKind::Window);
    // The display is added first and lies at the bottom, and its rectangle encloses the first
    // window and the second alike.
    const auto screen = addShape({ 0, 0, 800, 600 }, QStringLiteral("1004"), { { "ScreenID", 1 } });
    const auto window = addShape({ 100, 100, 300, 200 }, QStringLiteral("1002"), { { "windowID", 7 } });
    const auto overlapping = addShape({ 350, 250, 200, 200 }, QStringLiteral("1002"), { { "windowID", 8 } });
    const struct
    {
        const char *name;
        QPointF point;
        // The point 375, 275 lies in both windows: the first spans x 100 to 400 and y 100 to 300,
        // the second x 350 to 550 and y 250 to 450. Neither encloses the other, so the upper one
        // is taken.
        KLAnnotationObject expected;
    } cases[] = {
        { "window inside the screen", { 150, 150 }, window },
        { "screen alone", { 700, 50 }, screen },
        { "two windows overlapping: the topmost stays", { 375, 275 }, overlapping },
        { "off every shape", { 900, 700 }, nullptr },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(session->captureShapeObjectUnderMousePoint(test.point), test.expected);
    }
}

TEST_F(SessionTest, EveryWindowAndDisplayIsChosenOnce)
{
    start(KLCaptureKind::Window);
    addShape({ 100, 100, 300, 200 }, QStringLiteral("1002"), { { "windowID", 7 } });
    addShape({ 0, 0, 800, 600 }, QStringLiteral("1004"), { { "ScreenID", 1 } });
    // The candidates are never added and have no place or size, so the answers rest on the tool
    // and the number in the info, not on geometry.
    auto candidate = [](const QString &toolId, const QVariantMap &info) {
        auto shape = std::make_shared<KLCaptureShapeObject>();
        shape->setToolId(toolId);
        shape->setInfo(info);
        return shape;
    };
    EXPECT_FALSE(session->canCreateObject(candidate("1002", { { "windowID", 7 } })));
    EXPECT_TRUE(session->canCreateObject(candidate("1002", { { "windowID", 9 } })));
    EXPECT_FALSE(session->canCreateObject(candidate("1004", { { "ScreenID", 1 } })));
    EXPECT_TRUE(session->canCreateObject(candidate("1004", { { "ScreenID", 2 } })));
    // A drawn area carries no window or display number, so there is nothing it could duplicate.
    EXPECT_TRUE(session->canCreateObject(candidate("1003", {})));
}

TEST_F(SessionTest, TheMagnifierShowsTheDesktopSixfoldBesideThePointer)
{
    // Set before the session starts, so that the magnifier begins switched on whatever an earlier
    // test has left in the defaults.
    KLUserDefaults::setBool(true, KLMagnifierBehavior::kMagnifierEnabledStateKey);
    start(KLCaptureKind::AreaRectangle);
    const auto magnifier = session->magnifierBehavior();
    ASSERT_TRUE(magnifier);
    // Red left of x = 400, blue right of it.
    QImage desktop(800, 600, QImage::Format_RGB32);
    desktop.fill(Qt::blue);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 400; ++x)
            desktop.setPixel(x, y, qRgb(255, 0, 0));
    }
    magnifier->setDesktopImage(desktop, QRectF(0, 0, 800, 600));
    // The pointer stands right on the border of the two colours, so the sample has to hold both.
    session->mouseMoved(mouse(EventType::MouseMoved, { 400, 300 }, 0));
    ASSERT_FALSE(magnifier->isPaused());
    ASSERT_TRUE(magnifier->place());
    // The frame keeps 15 points away from the pointer on both axes: its left edge is 400 + 15, and
    // its upper edge is 300 - 15 = 285, which puts the origin 120 lower, at 165.
    EXPECT_EQ(magnifier->place()->frame, QRectF(415, 165, 120, 120));

    QImage view(800, 600, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::transparent);
    {
        // The block ends the drawing before any pixel is read: the scope is left first, then the
        // context on the picture is destroyed.
        platform::GraphicsContext context(&view);
        platform::GraphicsContext::Scope current(context);
        magnifier->drawInRect(QRectF(0, 0, 800, 600));
    }
    // The sample runs from x = 390 to 408: ten red points, then blue, each
    // six points wide from the inner edge at x = 419.
    const int row = 600 - 1 - 225;
    // The tenth red point ends at 419 + 60 = 479. The pixels tested, 476 and 482, lie 3 to either
    // side, in the middle of the last red and the first blue square.
    EXPECT_EQ(view.pixel(419 + 6 * 10 - 3, row), qRgb(255, 0, 0));
    EXPECT_EQ(view.pixel(419 + 6 * 10 + 3, row), qRgb(0, 0, 255));

    // M, and a shape under the pointer, take it away.
    key(46);
    EXPECT_TRUE(magnifier->isPaused());
    // The key changes the stored setting as well as the running magnifier.
    EXPECT_FALSE(KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey));
    key(46);
    EXPECT_FALSE(magnifier->isPaused());
    drag({ 100, 100 }, { 300, 250 });
    // The pointer is now over the area just dragged, so the magnifier pauses although it is
    // switched on; leaving the area brings it back without a key.
    session->mouseMoved(mouse(EventType::MouseMoved, { 200, 200 }, 0));
    EXPECT_TRUE(magnifier->isPaused());
    session->mouseMoved(mouse(EventType::MouseMoved, { 600, 500 }, 0));
    EXPECT_FALSE(magnifier->isPaused());
}

TEST_F(SessionTest, ShapesOnADisplayThatWentAreFound)
{
    start(KLCaptureKind::AreaRectangle);
    const auto left = addShape({ 100, 100, 300, 200 }, QStringLiteral("1003"));
    const auto right = addShape({ 1400, 100, 300, 200 }, QStringLiteral("1003"));
    // It spans x 1200 to 1500 on a display that ends at 1280, so a shape partly outside already
    // counts as off.
    const auto acrossTheEdge = addShape({ 1200, 500, 300, 200 }, QStringLiteral("1003"));
    platform::Display main;
    main.id = 1;
    main.frame = QRectF(0, 0, 1280, 1024);
    const platform::DisplayGeometry oneDisplay({ main });
    // The shape added last comes first in the result, so the expected lists run from the top down.
    EXPECT_EQ(session->shapesOffDisplays(oneDisplay, QPointF(0, 0)), KLAnnotationObjects({ acrossTheEdge, right }));
    // The overlay's origin counts: moved 500 points left, only the left shape is off.
    EXPECT_EQ(session->shapesOffDisplays(oneDisplay, QPointF(-500, 0)), KLAnnotationObjects({ left }));
}

TEST_F(SessionTest, TheCommandPanelWaitsBesideTheAreaBetweenGestures)
{
    start(KLCaptureKind::AreaRectangle);
    // Behaviors are looked up by their identifier as the base type, so the cast also checks that
    // the right one answers to it.
    const auto behavior = std::dynamic_pointer_cast<KLCaptureCommandPanelBehavior>(
        session->behaviorWithId(QStringLiteral("KLCaptureCommandPanelBehavior")));
    ASSERT_TRUE(behavior && behavior->panel());
    KLCaptureCommandPanel &panel = *behavior->panel();
    EXPECT_FALSE(panel.isVisible()) << "nothing chosen yet";
    session->mouseDown(mouse(EventType::LeftMouseDown, { 100, 400 }));
    session->mouseDragged(mouse(EventType::LeftMouseDragged, { 300, 250 }));
    // During the drag there is already an area, but the panel stays away until the button is
    // released.
    EXPECT_FALSE(panel.isVisible());
    session->mouseUp(mouse(EventType::LeftMouseUp, { 300, 250 }));
    ASSERT_TRUE(panel.isVisible());
    // Inside the area by its bottom-right corner (screen coordinates, y up).
    const QPointF origin = KLCapturePlacement::commandPanelOrigin(
        KLCapturePlacement::CommandPanelType::Selection, QRectF(100, 250, 200, 150),
        KLMultipleScreenCaptureUtility().geometry().unionDisplayRect(), QSizeF(panel.size()));
    // After the conversion y runs up, so topLeft() of the rectangle, its smallest x and y, is the
    // lower left corner on the screen.
    EXPECT_EQ(platform::ScreenSpace::rectFromQt(QRectF(panel.geometry())).topLeft(), origin);
    // Each button's picture is drawn for a display of two pixels a point,
    // not enlarged from a smaller one.
    for (const QToolButton *button : { panel.captureButton(), panel.timedCaptureButton() })
        EXPECT_TRUE(button->icon().availableSizes().contains(button->iconSize() * 2)) << qPrintable(button->toolTip());
    panel.captureButton()->click();
    EXPECT_EQ(owner.captures, 1);
    // An owner that counts down (a timed display choice) does so for both buttons.
    owner.timed = true;
    // The same button now goes the timed way: the count of plain captures stays at 1.
    panel.captureButton()->click();
    EXPECT_EQ(owner.captures, 1);
    EXPECT_EQ(owner.timedCaptures, 1);
    panel.timedCaptureButton()->click();
    EXPECT_EQ(owner.timedCaptures, 2);
    // The press on the timed button has started a countdown, so it cannot be pressed a second
    // time.
    EXPECT_FALSE(panel.timedCaptureButton()->isEnabled());
}

TEST_F(SessionTest, TheCrosshairCrossesTheViewAtThePointerOffTheShapes)
{
    start(KLCaptureKind::AreaRectangle);
    const auto crosshair = KLCrosshairlinesBehavior::inList(*session);
    ASSERT_TRUE(crosshair);
    session->mouseMoved(mouse(EventType::MouseMoved, { 200, 300 }, 0));
    ASSERT_FALSE(crosshair->isPaused());
    // The lines are one point thick and span the whole surface. The horizontal one takes the point
    // just below the pointer, 299 to 300, the vertical one the point to its right, 200 to 201.
    EXPECT_EQ(crosshair->horizontalLine(), QRectF(0, 299, 800, 1));
    EXPECT_EQ(crosshair->verticalLine(), QRectF(200, 0, 1, 600));
    QImage view(800, 600, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::transparent);
    {
        platform::GraphicsContext context(&view);
        platform::GraphicsContext::Scope current(context);
        crosshair->drawInRect(QRectF(0, 0, 800, 600));
    }
    // Rows of the picture run downwards: y 299 is row 300.
    EXPECT_EQ(view.pixel(600, 300), qRgb(255, 255, 255));
    EXPECT_EQ(view.pixel(200, 50), qRgb(255, 255, 255));
    // Two rows under the horizontal line nothing is drawn, so the line has not been widened or
    // blurred.
    EXPECT_EQ(qAlpha(view.pixel(600, 302)), 0);

    drag({ 400, 400 }, { 600, 500 });
    session->mouseMoved(mouse(EventType::MouseMoved, { 500, 450 }, 0));
    EXPECT_TRUE(crosshair->isPaused()) << "over a chosen area";
    key(3);
    // The point lies outside the area, so the pause is due to the freehand shape chosen by the
    // key. A move follows each key before the check, since moves are what the crosshair is judged
    // after here.
    session->mouseMoved(mouse(EventType::MouseMoved, { 100, 100 }, 0));
    EXPECT_TRUE(crosshair->isPaused()) << "no crosshair for a free outline";
    key(8);
    session->mouseMoved(mouse(EventType::MouseMoved, { 100, 100 }, 0));
    EXPECT_FALSE(crosshair->isPaused()) << "but for a circle";
}

TEST_F(SessionTest, TheAreaUnderThePointerShowsItsCloseButton)
{
    start(KLCaptureKind::AreaRectangle);
    drag({ 100, 400 }, { 300, 250 });
    drag({ 500, 400 }, { 700, 250 });
    const KLAnnotationObjects shapes = session->getAnnotations();
    ASSERT_EQ(shapes.size(), 2);
    // The shapes come in the order they were drawn: the first spans x 100 to 300, the second x 500
    // to 700.
    const auto first = std::dynamic_pointer_cast<KLCaptureShapeObject>(shapes.first());
    const auto second = std::dynamic_pointer_cast<KLCaptureShapeObject>(shapes.last());
    ASSERT_TRUE(first && second);

    session->mouseMoved(mouse(EventType::MouseMoved, { 200, 300 }, 0));
    // isClosed() tells here whether the close button is shown, not whether the outline is closed.
    EXPECT_TRUE(first->isClosed());
    EXPECT_FALSE(second->isClosed());
    session->mouseMoved(mouse(EventType::MouseMoved, { 600, 300 }, 0));
    EXPECT_FALSE(first->isClosed());
    EXPECT_TRUE(second->isClosed());
    session->mouseMoved(mouse(EventType::MouseMoved, { 400, 100 }, 0));
    EXPECT_FALSE(second->isClosed()) << "over no area";

    // Hidden while the area moves, back when it stops.
    session->mouseMoved(mouse(EventType::MouseMoved, { 200, 300 }, 0));
    session->mouseDown(mouse(EventType::LeftMouseDown, { 200, 300 }));
    // Two moves, so that a step lost or counted twice would show: the pointer goes from 200 to 220
    // in all, and the area from 100 to 120.
    session->mouseDragged(mouse(EventType::LeftMouseDragged, { 210, 300 }));
    session->mouseDragged(mouse(EventType::LeftMouseDragged, { 220, 300 }));
    EXPECT_FALSE(first->isClosed());
    session->mouseUp(mouse(EventType::LeftMouseUp, { 220, 300 }));
    EXPECT_EQ(first->transformedPath().bounds(), QRectF(120, 250, 200, 150));
    // The button is back on release alone; no further move of the pointer is needed.
    EXPECT_TRUE(first->isClosed());

    // A click on the button removes the area.
    const QPointF button = first->knobPoint(KLCaptureShapeObject::kCloseButtonKnob);
    EXPECT_EQ(first->hitTest(button), KLCaptureShapeObject::kHitCloseButton);
    session->mouseDown(mouse(EventType::LeftMouseDown, button));
    session->mouseUp(mouse(EventType::LeftMouseUp, button));
    ASSERT_EQ(session->getAnnotations().size(), 1);
    EXPECT_EQ(session->getAnnotations().first(), second);
}

// The tips are worked out by a static function from plain facts, so no session, panel or defaults
// are involved here. The placeholders name what a key press would bring, not the present state: a
// pointer that is captured gives HIDE, and a shadow that is on gives OFF.
TEST(KLStaticCaptueHelpPanelBehavior, TheTipsFollowTheModeAndTheSettings)
{
    using Facts = KLStaticCaptueHelpPanelBehavior::Facts;
    const auto text = [](const char *key) { return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key), QString(), QStringLiteral("Selection")); };
    Facts firstArea;
    firstArea.selectionCapture = true;
    EXPECT_EQ(KLStaticCaptueHelpPanelBehavior::tooltipString(firstArea), text("Selection_Mode_Object_Capture_Initial_Tip"));
    Facts screens;
    screens.screenSelection = true;
    // A supported magnifier adds no line to the tip for displays; the text has to be the plain
    // one.
    screens.magnifierSupported = true;
    EXPECT_EQ(KLStaticCaptueHelpPanelBehavior::tooltipString(screens), text("FULLSCREEN_CAPTURE_TOOLTIP"));

    Facts rectangle;
    rectangle.selectionCapture = true;
    rectangle.objectCaptureTipShown = true;
    rectangle.magnifierSupported = true;
    rectangle.magnifierOn = true;
    rectangle.capturesPointer = true;
    EXPECT_EQ(KLStaticCaptueHelpPanelBehavior::tooltipString(rectangle),
              text("RECTANGLE_CAPTURE_TOOLTIP").arg(text("HIDE"), text("OFF")) + u'\n'
                  + text("MAGNIFIER_TOOPTIP").arg(text("OFF")));
    // A magnifier that is off is offered as ON, and the line stays in the tip.
    rectangle.magnifierOn = false;
    EXPECT_TRUE(KLStaticCaptueHelpPanelBehavior::tooltipString(rectangle).endsWith(text("MAGNIFIER_TOOPTIP").arg(text("ON"))));

    Facts polygon;
    polygon.shapeType = 8;
    // No pointer and no shadow: both words turn to their opposites, SHOW and ON. Without magnifier
    // support the tip is a single line.
    polygon.withoutShadow = true;
    EXPECT_EQ(KLStaticCaptueHelpPanelBehavior::tooltipString(polygon), text("POLYGON_CAPTURE_TOOLTIP").arg(text("SHOW"), text("ON")));
    Facts window;
    window.windowCapture = true;
    EXPECT_EQ(KLStaticCaptueHelpPanelBehavior::tooltipString(window), text("OBJECT_CAPTURE_TOOLTIP_WithShadowTip").arg(text("OFF")));
    Facts unknownShape;
    unknownShape.shapeType = 3;
    unknownShape.magnifierSupported = true;
    EXPECT_EQ(KLStaticCaptueHelpPanelBehavior::tooltipString(unknownShape), QString()) << "no tip, so no magnifier line alone";
    // Should the lookup hand back the key for a text it lacks, the comparisons above would hold
    // all the same, key against key; this one would not.
    EXPECT_NE(text("RECTANGLE_CAPTURE_TOOLTIP"), QStringLiteral("RECTANGLE_CAPTURE_TOOLTIP")) << "the texts are in the bundle";

    // A desktop whose windows cannot be listed nor the pointer chosen
    // (Wayland): no window tip first, and every area tip without the pointer.
    Facts firstAreaHere = firstArea;
    firstAreaHere.choosesWindows = false;
    firstAreaHere.choosesPointer = false;
    EXPECT_EQ(KLStaticCaptueHelpPanelBehavior::tooltipString(firstAreaHere), text("RECTANGLE_CAPTURE_TOOLTIP_WithoutPointer").arg(text("OFF")));
    const std::pair<qint64, const char *> shapes[] = { { 0, "RECTANGLE_CAPTURE_TOOLTIP_WithoutPointer" },
                                                       { 2, "CIRCLE_CAPTURE_TOOLTIP_WithoutPointer" },
                                                       { 5, "FREEHAND_CAPTURE_TOOLTIP_WithoutPointer" },
                                                       { 8, "POLYGON_CAPTURE_TOOLTIP_WithoutPointer" } };
    for (const auto &[shape, key] : shapes) {
        // Designated initializers have to follow the order in which the struct declares its
        // fields; a field left out keeps its default.
        Facts area { .selectionCapture = true, .withoutShadow = true, .shapeType = shape, .choosesWindows = false, .choosesPointer = false };
        const QString tip = KLStaticCaptueHelpPanelBehavior::tooltipString(area);
        EXPECT_EQ(tip, text(key).arg(text("ON"))) << key;
        // Looks at the wording itself, so that a text filed under the right key but still
        // mentioning the pointer is noticed.
        EXPECT_FALSE(tip.contains(QStringLiteral("pointer"))) << key;
    }
}

// Where the windows cannot be chosen, the first area capture shows the
// area's tips in their corner at once.
TEST_F(SessionTest, WithoutWindowsToChooseTheFirstAreaCaptureGoesToTheAreaTips)
{
    // False means that the first window tip has not been shown yet, the one condition under which
    // it could appear.
    KLUserDefaults::setBool(false, KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey);
    start(KLCaptureKind::AreaRectangle);
    testsupport::ManualClock clock;
    const auto help = beginHelpPanel(clock, { false, false });
    const auto text = [](const char *key) { return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key), QString(), QStringLiteral("Selection")); };
    ASSERT_TRUE(help->isShown());
    // Compares the beginning only, since a magnifier line may follow.
    EXPECT_TRUE(help->text().startsWith(text("RECTANGLE_CAPTURE_TOOLTIP_WithoutPointer").arg(text("OFF"))))
        << qPrintable(help->text());
    // In a corner at once (the bottom-right or the top-left one, as the
    // pointer lies), where the window tip would stay in the middle.
    const QSizeF size = help->frame().size();
    const QList<QRectF> corners { QRectF(QPointF(800 - size.width() - 20, 70), size),
                                  QRectF(QPointF(20, 800 - size.height() - 20), size) };
    EXPECT_TRUE(corners.contains(help->frame())) << help->frame().x() << "," << help->frame().y();
}

// The first area capture ever: the window tip in the middle for 5 s, then
// the area's tips in the bottom-right corner, which give way to the pointer.
TEST_F(SessionTest, TheHelpPanelShowsTheFirstTipThenKeepsOutOfThePointersWay)
{
    // Puts the defaults back to the state before a first area capture, whatever ran earlier.
    KLUserDefaults::setBool(false, KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey);
    start(KLCaptureKind::AreaRectangle);
    testsupport::ManualClock clock;
    const auto help = beginHelpPanel(clock);
    ASSERT_TRUE(help->isShown());
    EXPECT_EQ(help->text(), KLStaticCaptueHelpPanelBehavior::tooltipString({ .selectionCapture = true }));
    // The display (offscreen) is 800 × 800 points.
    EXPECT_EQ(help->frame().center(), QPointF(400, 400));
    help->mouseMoved(mouse(EventType::MouseMoved, help->frame().center(), 0));
    EXPECT_EQ(help->frame().center(), QPointF(400, 400)) << "the first tip stays in the middle";

    // The step ends exactly at the 5 s limit: the tip goes away and the defaults record that it
    // was shown, so the next capture skips it.
    clock.advance(5000ms);
    EXPECT_FALSE(help->isShown());
    EXPECT_TRUE(KLUserDefaults::boolForKey(KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey));
    // The area's tips follow a short pause after the first tip, which is why the panel was hidden
    // just before.
    clock.advance(400ms);
    ASSERT_TRUE(help->isShown());
    EXPECT_TRUE(help->text().startsWith(KLStaticCaptueHelpPanelBehavior::tooltipString(
                                            { .selectionCapture = true, .objectCaptureTipShown = true, .shapeType = 0 })
                                            .section(u'\n', 0, 0)));
    const QSizeF size = help->frame().size();
    // The corner is 20 points from the right edge and 70 above the bottom edge, with y running up.
    EXPECT_EQ(help->frame(), QRectF(QPointF(800 - size.width() - 20, 70), size));

    // A pointer that does not touch the panel leaves it where it is.
    help->mouseMoved(mouse(EventType::MouseMoved, { 400, 400 }, 0));
    EXPECT_EQ(help->frame().topLeft(), QPointF(800 - size.width() - 20, 70));
    // It gives way to the pointer, and back.
    help->mouseMoved(mouse(EventType::MouseMoved, help->frame().center(), 0));
    // The other corner is the top-left one, 20 points from both edges: y is the display's 800 less
    // the panel's height and the margin.
    EXPECT_EQ(help->frame().topLeft(), QPointF(20, 800 - size.height() - 20));
    // The centre is taken from the new frame, so the pointer follows the panel and drives it back
    // to its first corner.
    help->mouseMoved(mouse(EventType::MouseMoved, help->frame().center(), 0));
    EXPECT_EQ(help->frame().topLeft(), QPointF(800 - size.width() - 20, 70));

    // Drawn dark where it is, nothing elsewhere.
    QImage view(800, 600, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::transparent);
    {
        platform::GraphicsContext context(&view);
        platform::GraphicsContext::Scope current(context);
        help->drawInRect(QRectF(0, 0, 800, 600));
    }
    const QPointF inside = help->frame().topLeft() + QPointF(5, 5);
    // The point lies 5 in from the frame's lower left corner; 599 - y turns it into a row of the
    // 600 rows. The limit of 200 allows for a background that is slightly see-through.
    EXPECT_GT(qAlpha(view.pixel(int(inside.x()), 599 - int(inside.y()))), 200);
    EXPECT_EQ(qAlpha(view.pixel(400, 200)), 0);
    help->resignEventHandler();
    EXPECT_FALSE(help->isShown());
}

TEST_F(SessionTest, EndingTheSessionLeavesNoDelayedTipBehind)
{
    KLUserDefaults::setBool(false, KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey);
    start(KLCaptureKind::Window);
    testsupport::ManualClock clock;
    const auto windows = beginHelpPanel(clock);
    ASSERT_TRUE(windows->isShown());
    EXPECT_EQ(windows->text(), KLStaticCaptueHelpPanelBehavior::tooltipString({ .windowCapture = true }));
    clock.advance(5000ms);
    EXPECT_FALSE(windows->isShown()) << "a window capture's tip shows for 5 s";
    // This panel is ended before the next one begins, as both run on the same clock.
    windows->resignEventHandler();

    session->endSession();
    session = std::make_shared<KLSelectionScreenCaptureSessionManager>();
    start(KLCaptureKind::AreaRectangle);
    const auto areas = beginHelpPanel(clock);
    ASSERT_TRUE(areas->isShown());
    // Ends the panel in the middle of its first 5 s, with the end of that tip and the area's tips
    // after it still to come.
    areas->resignEventHandler();
    // 6000 ms goes past both delays, 5000 for the first tip and 400 for the next, so a timer left
    // running would have shown itself.
    clock.advance(6000ms);
    EXPECT_FALSE(areas->isShown());
    EXPECT_FALSE(KLUserDefaults::boolForKey(KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey)) << "the 5 s tip never ended";
}

TEST_F(SessionTest, TheSessionsTipsNameTheSettingsTheKeysChange)
{
    // The settings come before the start, because the session's own panel is already shown when
    // start() returns.
    KLUserDefaults::setInteger(1, KLStaticCaptueHelpPanelBehavior::kShowKeyBoardTipsKey);
    KLUserDefaults::setBool(true, KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey);
    // The number counts against the shadow: the key turns 0 into 1, and the tip is then the one
    // for a capture without it.
    KLUserDefaults::setInteger(0, KLSelectionScreenCaptureSessionManager::kCaptureShadowKey);
    start(KLCaptureKind::AreaRectangle);
    const auto help = session->helpPanelBehavior();
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->isShown());
    const QString before = help->text();
    // The session's tips offer what this desktop can do.
    const KLStaticCaptueHelpPanelBehavior::Abilities desktop = KLStaticCaptueHelpPanelBehavior::desktopAbilities();
    key(1); // S
    EXPECT_NE(help->text(), before);
    // The pointer and magnifier settings are not set by this test, so the expected text takes them
    // from the defaults, as they stand after the key press.
    EXPECT_EQ(help->text(), KLStaticCaptueHelpPanelBehavior::tooltipString({ .selectionCapture = true, .objectCaptureTipShown = true, .magnifierSupported = true, .magnifierOn = KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey), .capturesPointer = KLUserDefaults::integerForKey(KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey) != 0, .withoutShadow = true, .shapeType = 0, .choosesWindows = desktop.choosesWindows, .choosesPointer = desktop.choosesPointer }));
    // Other tests read the same defaults, so the keyboard tips are switched off again.
    KLUserDefaults::setInteger(0, KLStaticCaptueHelpPanelBehavior::kShowKeyBoardTipsKey);
}

// The one selected area has the dimension panel under it; the size typed or
// chosen there keeps the area's top-left corner within the display.
TEST_F(SessionTest, TheDimensionPanelResizesTheSelectedArea)
{
    start(KLCaptureKind::AreaRectangle);
    const auto behavior = std::dynamic_pointer_cast<KLCaptureDimensionPanelBehavior>(
        session->behaviorWithId(QStringLiteral("KLCaptureDimensionPanelBehavior")));
    ASSERT_TRUE(behavior && behavior->captureDimenionsPanel());
    KLCaptureDimensionPanelController &panel = *behavior->captureDimenionsPanel();
    drag({ 100, 400 }, { 300, 250 });
    const KLAnnotationObject area = session->getAnnotations().first();
    // The panel belongs to the selected area, so the selection is made explicitly and does not
    // depend on what the drag leaves selected.
    session->setSelectedAnnotation(area);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.widthField()->text(), QStringLiteral("200"));
    EXPECT_EQ(panel.heightField()->text(), QStringLiteral("150"));
    EXPECT_FALSE(panel.featureActionButton()->isVisibleTo(&panel)) << "a screenshot's panel has no Record button";
    // Under the area, centred (screen coordinates, y up).
    const QRectF frame = platform::ScreenSpace::rectFromQt(QRectF(panel.geometry()));
    // The panel lies on whole pixels, so its middle may miss the area's by half a point.
    EXPECT_NEAR(frame.center().x(), 200, 0.5);
    // With y running up, bottom() is the larger y and so the upper edge on the screen: the area's
    // lower edge 250 less 10.
    EXPECT_EQ(frame.bottom(), 240) << "10 points under the area";
    // An 800 × 600 display offers what fits it, and Custom.
    EXPECT_EQ(panel.offeredTags(), QList<int>({ 5, 6, KLCapturePlacement::kCustomPresetTag }));

    // Reads the path anew at each call, so every step sees the size the panel has just set.
    const auto bounds = [&] { return area->transformedPath().bounds(); };
    // The steps build on one another. The upper edge stays at y = 400, so a new height moves the
    // origin: 480 gives 400 - 480 = -80, and 120 gives 280. A width of 0 and a height of 1 are
    // refused and leave the area as it was. A width of 5000 is cut to the display's 800, and x
    // moves from 100 to 0 to make room.
    const struct
    {
        const char *name;
        std::function<void()> change;
        QRectF bounds;
    } steps[] = {
        { "a preset", [&] { panel.updateSelectedAreaSize(6); }, { 100, -80, 640, 480 } },
        { "a typed width", [&] { panel.widthField()->setText(QStringLiteral("300")); panel.widthDidEndEditing(); }, { 100, -80, 300, 480 } },
        { "a width of 0", [&] { panel.widthField()->setText(QStringLiteral("0")); panel.widthDidEndEditing(); }, { 100, -80, 300, 480 } },
        { "a height of 1", [&] { panel.heightField()->setText(QStringLiteral("1")); panel.heightDidEndEditing(); }, { 100, -80, 300, 480 } },
        { "a typed height", [&] { panel.heightField()->setText(QStringLiteral("120")); panel.heightDidEndEditing(); }, { 100, 280, 300, 120 } },
        { "wider than the display", [&] { panel.widthField()->setText(QStringLiteral("5000")); panel.widthDidEndEditing(); }, { 0, 280, 800, 120 } },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(bounds(), step.bounds);
    }
    // The field shows the width that was really set, not the 5000 typed.
    EXPECT_EQ(panel.widthField()->text(), QStringLiteral("800"));
    EXPECT_EQ(panel.presetMenu()->currentData().toInt(), KLCapturePlacement::kCustomPresetTag);

    drag({ 500, 500 }, { 600, 560 });
    session->setSelectedAnnotation(area);
    session->addToSelection(session->getAnnotations().last());
    // One pair of fields cannot stand for two sizes, so a second selected area hides the panel and
    // a single one brings it back.
    EXPECT_FALSE(panel.isVisible()) << "two selected areas";
    session->setSelectedAnnotation(area);
    EXPECT_TRUE(panel.isVisible());
    session->removeAllSelections();
    EXPECT_FALSE(panel.isVisible());
}

// On a display of two pixels a point the panel reads and takes the sizes of
// the picture the capture makes, as the library shows them: pixels.
TEST(DimensionPanel, SizesArePixelsOnADisplayOfScaleTwo)
{
    platform::Display display;
    display.id = 1;
    display.frame = QRectF(0, 0, 800, 600);
    display.scale = 2.0;
    display.isMain = true;
    // The panel asks this function for the displays, which lets the test give it a scale the
    // desktop lacks. The display is captured by value and so does not depend on the local
    // variable.
    KLCaptureDimensionPanelController panel([display] { return platform::DisplayGeometry({ display }); });
    auto area = std::static_pointer_cast<KLCaptureShapeObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLCaptureShapeObject>()));
    area->moveToLocation(QRectF(100, 300, 150, 100).center());
    area->setSize({ 150, 100 });
    // The area is set first, because the display is then found from where the area lies, and the
    // fields are filled from both.
    panel.setObject(area);
    panel.setIntersectionScreen();
    panel.showCoordinatePanel();
    // The fields are in pixels while the shape stays in points: 150 × 2 = 300 and 100 × 2 = 200.
    EXPECT_EQ(panel.widthField()->text(), QStringLiteral("300"));
    EXPECT_EQ(panel.heightField()->text(), QStringLiteral("200"));
    // 1600 × 1200 pixels: up to 1280x720.
    EXPECT_EQ(panel.offeredTags(), QList<int>({ 3, 4, 5, 6, KLCapturePlacement::kCustomPresetTag }));

    const auto bounds = [&] { return area->transformedPath().bounds(); };
    // 1280 × 720 pixels are 640 × 360 points at this scale. The upper edge stays at 400, so the
    // origin goes to 400 - 360 = 40.
    panel.updateSelectedAreaSize(3);
    EXPECT_EQ(bounds(), QRectF(100, 40, 640, 360)) << "1280x720 pixels, the top-left corner kept";
    EXPECT_EQ(panel.widthField()->text(), QStringLiteral("1280"));
    EXPECT_EQ(panel.presetMenu()->currentData().toInt(), 3);
    panel.widthField()->setText(QStringLiteral("500"));
    panel.widthDidEndEditing();
    panel.heightField()->setText(QStringLiteral("300"));
    panel.heightDidEndEditing();
    // 500 and 300 pixels come to 250 × 150 points, again hung from the upper edge: 400 - 150 =
    // 250.
    EXPECT_EQ(bounds(), QRectF(100, 250, 250, 150));
    panel.widthField()->setText(QStringLiteral("5000"));
    panel.widthDidEndEditing();
    EXPECT_EQ(bounds(), QRectF(0, 250, 800, 150)) << "no wider than the display";
    // The limit is the display's 800 points, shown in the field as 1600 pixels.
    EXPECT_EQ(panel.widthField()->text(), QStringLiteral("1600"));
}

TEST_F(SessionTest, WhileAltChoosesWindowsTheTipsStayThoseOfTheArea)
{
    KLUserDefaults::setInteger(1, KLStaticCaptueHelpPanelBehavior::kShowKeyBoardTipsKey);
    KLUserDefaults::setBool(true, KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey);
    start(KLCaptureKind::AreaRectangle);
    key(8); // C: circles
    const auto help = session->helpPanelBehavior();
    ASSERT_TRUE(help);
    const QString circles = help->text();
    const KLStaticCaptueHelpPanelBehavior::Abilities desktop = KLStaticCaptueHelpPanelBehavior::desktopAbilities();
    // Makes sure that the tips really are those for circles, or their staying the same after Alt
    // would prove little.
    EXPECT_TRUE(circles.startsWith(KLStaticCaptueHelpPanelBehavior::tooltipString(
        { .selectionCapture = true, .objectCaptureTipShown = true, .shapeType = 2, .choosesWindows = desktop.choosesWindows, .choosesPointer = desktop.choosesPointer })));
    flags(Event::kAlternateKeyMask);
    ASSERT_EQ(session->areaSelectionType(), 2u);
    // The two 2s mean different things: the selection type 2 is windows, the shape type 2 is the
    // circle. The area shape is kept while Alt has the window tool active.
    EXPECT_EQ(session->captureAreaShapeType(), 2);
    EXPECT_EQ(help->text(), circles);
    KLUserDefaults::setInteger(0, KLStaticCaptueHelpPanelBehavior::kShowKeyBoardTipsKey);
}

TEST_F(SessionTest, TheTipsGiveWayToAChosenDisplay)
{
    KLUserDefaults::setInteger(1, KLStaticCaptueHelpPanelBehavior::kShowKeyBoardTipsKey);
    start(KLCaptureKind::FullScreen);
    const auto help = session->helpPanelBehavior();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->text(), KLStaticCaptueHelpPanelBehavior::tooltipString({ .screenSelection = true }));
    session->mouseMoved(mouse(EventType::MouseMoved, { 100, 100 }, 0));
    EXPECT_FALSE(help->isPaused());
    // The shape covers the whole display, so the next move is bound to lie over it.
    const auto display = addShape({ 0, 0, 800, 800 }, QStringLiteral("1004"), { { "ScreenID", 1 } });
    session->mouseMoved(mouse(EventType::MouseMoved, { 120, 100 }, 0));
    EXPECT_TRUE(help->isPaused()) << "over the chosen display";
    // With the shape gone the same display no longer holds the tips back, once the pointer has
    // moved again.
    session->executeRemoveAnnotationsAction({ display });
    session->mouseMoved(mouse(EventType::MouseMoved, { 140, 100 }, 0));
    EXPECT_FALSE(help->isPaused());
    KLUserDefaults::setInteger(0, KLStaticCaptueHelpPanelBehavior::kShowKeyBoardTipsKey);
}
