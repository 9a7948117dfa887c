#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"
#include "helper/selection/KLCaptureCommandPanel.h"
#include "helper/selection/KLCaptureCommandPanelBehavior.h"
#include "helper/selection/KLCapturePropertiesHandler.h"
#include "helper/selection/KLCaptureSessionSurface.h"
#include "helper/selection/KLCrosshairlinesBehavior.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLSelectionSessionOwner.h"

#include "helper/capture/KLCaptureWindowController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLAnnotationTool.h"

#include "platform/capture/DisplayGeometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/input/Event.h"
#include "platform/ui/ScreenSpace.h"

#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::Event;
using platform::EventType;

constexpr int kReturn = 36;
constexpr int kEscape = 53;

class Owner : public KLSelectionSessionOwner
{
public:
    QList<quint32> ownedWindowList() const override { return {}; }
    void didTriggerCaptureAction() override { ++captures; }
    void didTriggerCancelCaptureSession() override { ++cancels; }
    void didTriggerTimedCaptureAction() override { ++timedCaptures; }

    int captures = 0;
    int cancels = 0;
    int timedCaptures = 0;
};

// A screenshot session over overlays that show nothing, driven in overlay points.
class SessionTest : public ::testing::Test
{
protected:
    void start(qint32 captureId)
    {
        session->setDatasource(surface);
        session->setOwner(&owner);
        session->executeCaptureTrigger(captureId);
    }
    void TearDown() override { session->endSession(); }

    static Event mouse(EventType type, const QPointF &point, int clicks = 1)
    {
        return Event::mouseEvent(type, point, 0, 0.0, nullptr, clicks, 1.0);
    }
    void drag(const QPointF &from, const QPointF &to)
    {
        session->mouseDown(mouse(EventType::LeftMouseDown, from));
        for (int step = 1; step <= 4; ++step)
            session->mouseDragged(mouse(EventType::LeftMouseDragged, from + (to - from) * step / 4));
        session->mouseUp(mouse(EventType::LeftMouseUp, to));
    }
    void key(int keyCode, quint64 flags = 0)
    {
        session->keyDown(Event::keyEvent(EventType::KeyDown, {}, flags, 0.0, nullptr, {}, {}, false, keyCode));
        session->keyUp(Event::keyEvent(EventType::KeyUp, {}, flags, 0.0, nullptr, {}, {}, false, keyCode));
    }
    void flags(quint64 modifiers)
    {
        session->flagsChanged(Event::keyEvent(EventType::FlagsChanged, {}, modifiers, 0.0, nullptr, {}, {}, false, 58));
    }
    qint64 areaShapeType() const
    {
        const auto properties = std::dynamic_pointer_cast<KLCapturePropertiesHandler>(
            session->activeTool()->getPropertiesController());
        return properties ? properties->shapeType() : -1;
    }
    std::shared_ptr<KLCaptureShapeObject> addShape(const QRectF &rect, const QString &toolId, const QVariantMap &info = {})
    {
        auto shape = std::static_pointer_cast<KLCaptureShapeObject>(
            KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLCaptureShapeObject>()));
        shape->moveToLocation(rect.center());
        shape->setSize(rect.size());
        shape->setToolId(toolId);
        shape->setInfo(info);
        session->addObject(shape);
        return shape;
    }

    KLCaptureWindowController overlays { nullptr };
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
        qint32 captureId;
        quint64 selectionType;
        qint64 shapeType;
    } cases[] = { { 1, 1, 0 }, { 12, 1, 0 }, { 2, 1, 2 }, { 5, 1, 5 }, { 3, 2, -1 }, { 6, 3, -1 } };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.captureId);
        session->endSession();
        session = std::make_shared<KLSelectionScreenCaptureSessionManager>();
        start(test.captureId);
        EXPECT_EQ(session->areaSelectionType(), test.selectionType);
        EXPECT_EQ(session->sessionStartScreenCaptureType(), test.selectionType);
        if (test.shapeType >= 0) {
            EXPECT_EQ(areaShapeType(), test.shapeType);
        }
    }
}

TEST_F(SessionTest, ADraggedAreaIsCapturedByReturn)
{
    start(1);
    key(kReturn);
    EXPECT_EQ(owner.captures, 0) << "nothing chosen yet";
    drag({ 100, 400 }, { 300, 250 });
    const KLAnnotationObjects shapes = session->getAnnotations();
    ASSERT_EQ(shapes.size(), 1);
    EXPECT_EQ(shapes.first()->transformedPath().bounds(), QRectF(100, 250, 200, 150));
    EXPECT_TRUE(std::dynamic_pointer_cast<KLCaptureShapeObject>(shapes.first()));
    key(kReturn);
    EXPECT_EQ(owner.captures, 1);
    EXPECT_EQ(owner.cancels, 0);
}

TEST_F(SessionTest, EscapeCancelsOnlyBetweenGestures)
{
    start(1);
    session->mouseDown(mouse(EventType::LeftMouseDown, { 100, 100 }));
    session->mouseDragged(mouse(EventType::LeftMouseDragged, { 150, 140 }));
    session->keyUp(Event::keyEvent(EventType::KeyUp, {}, 0, 0.0, nullptr, {}, {}, false, kEscape));
    EXPECT_EQ(owner.cancels, 0);
    session->mouseUp(mouse(EventType::LeftMouseUp, { 150, 140 }));
    key(kEscape);
    EXPECT_EQ(owner.cancels, 1);
}

TEST_F(SessionTest, LetterKeysChangeTheAreaShapeAndTheOptions)
{
    start(1);
    const struct
    {
        int keyCode;
        qint64 shapeType;
    } shapes[] = { { 8, 2 }, { 3, 5 }, { 35, 5 }, { 15, 0 } };
    for (const auto &test : shapes) {
        SCOPED_TRACE(test.keyCode);
        key(test.keyCode);
        EXPECT_EQ(areaShapeType(), test.shapeType);
    }
    KLUserDefaults::setInteger(0, KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey);
    key(0);
    EXPECT_TRUE(KLUserDefaults::boolForKey(KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey));
    key(0);
    EXPECT_FALSE(KLUserDefaults::boolForKey(KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey));
    KLUserDefaults::setInteger(1, KLSelectionScreenCaptureSessionManager::kCaptureShadowKey);
    key(1);
    EXPECT_EQ(KLUserDefaults::integerForKey(KLSelectionScreenCaptureSessionManager::kCaptureShadowKey), 0);
}

TEST_F(SessionTest, AltAloneSwitchesAnAreaSelectionToWindows)
{
    start(1);
    flags(Event::kAlternateKeyMask | Event::kShiftKeyMask);
    EXPECT_EQ(session->areaSelectionType(), 1u);
    flags(Event::kAlternateKeyMask);
    EXPECT_EQ(session->areaSelectionType(), 2u);
    EXPECT_EQ(session->activeTool()->actionID(), QStringLiteral("1002"));
    EXPECT_EQ(session->sessionStartScreenCaptureType(), 1u);
}

TEST_F(SessionTest, ThePointerDesignatesTheEnclosedShape)
{
    start(3);
    const auto screen = addShape({ 0, 0, 800, 600 }, QStringLiteral("1004"), { { "ScreenID", 1 } });
    const auto window = addShape({ 100, 100, 300, 200 }, QStringLiteral("1002"), { { "windowID", 7 } });
    const auto overlapping = addShape({ 350, 250, 200, 200 }, QStringLiteral("1002"), { { "windowID", 8 } });
    const struct
    {
        const char *name;
        QPointF point;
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
    start(3);
    addShape({ 100, 100, 300, 200 }, QStringLiteral("1002"), { { "windowID", 7 } });
    addShape({ 0, 0, 800, 600 }, QStringLiteral("1004"), { { "ScreenID", 1 } });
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
    EXPECT_TRUE(session->canCreateObject(candidate("1003", {})));
}

TEST_F(SessionTest, TheMagnifierShowsTheDesktopSixfoldBesideThePointer)
{
    KLUserDefaults::setBool(true, KLMagnifierBehavior::kMagnifierEnabledStateKey);
    start(1);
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
    session->mouseMoved(mouse(EventType::MouseMoved, { 400, 300 }, 0));
    ASSERT_FALSE(magnifier->isPaused());
    ASSERT_TRUE(magnifier->place());
    EXPECT_EQ(magnifier->place()->frame, QRectF(415, 165, 120, 120));

    QImage view(800, 600, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::transparent);
    {
        platform::GraphicsContext context(&view);
        platform::GraphicsContext::Scope current(context);
        magnifier->drawInRect(QRectF(0, 0, 800, 600));
    }
    // The sample runs from x = 390 to 408: ten red points, then blue, each
    // six points wide from the inner edge at x = 419.
    const int row = 600 - 1 - 225;
    EXPECT_EQ(view.pixel(419 + 6 * 10 - 3, row), qRgb(255, 0, 0));
    EXPECT_EQ(view.pixel(419 + 6 * 10 + 3, row), qRgb(0, 0, 255));

    // M, and a shape under the pointer, take it away.
    key(46);
    EXPECT_TRUE(magnifier->isPaused());
    EXPECT_FALSE(KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey));
    key(46);
    EXPECT_FALSE(magnifier->isPaused());
    drag({ 100, 100 }, { 300, 250 });
    session->mouseMoved(mouse(EventType::MouseMoved, { 200, 200 }, 0));
    EXPECT_TRUE(magnifier->isPaused());
    session->mouseMoved(mouse(EventType::MouseMoved, { 600, 500 }, 0));
    EXPECT_FALSE(magnifier->isPaused());
}

TEST_F(SessionTest, ShapesOnADisplayThatWentAreFound)
{
    start(1);
    const auto left = addShape({ 100, 100, 300, 200 }, QStringLiteral("1003"));
    const auto right = addShape({ 1400, 100, 300, 200 }, QStringLiteral("1003"));
    const auto acrossTheEdge = addShape({ 1200, 500, 300, 200 }, QStringLiteral("1003"));
    platform::Display main;
    main.id = 1;
    main.frame = QRectF(0, 0, 1280, 1024);
    const platform::DisplayGeometry oneDisplay({ main });
    EXPECT_EQ(session->shapesOffDisplays(oneDisplay, QPointF(0, 0)), KLAnnotationObjects({ acrossTheEdge, right }));
    // The overlay's origin counts: moved 500 points left, only the left shape is off.
    EXPECT_EQ(session->shapesOffDisplays(oneDisplay, QPointF(-500, 0)), KLAnnotationObjects({ left }));
}

TEST_F(SessionTest, TheCommandPanelWaitsBesideTheAreaBetweenGestures)
{
    start(1);
    const auto behavior = std::dynamic_pointer_cast<KLCaptureCommandPanelBehavior>(
        session->behaviorWithId(QStringLiteral("KLCaptureCommandPanelBehavior")));
    ASSERT_TRUE(behavior && behavior->panel());
    KLCaptureCommandPanel &panel = *behavior->panel();
    EXPECT_FALSE(panel.isVisible()) << "nothing chosen yet";
    session->mouseDown(mouse(EventType::LeftMouseDown, { 100, 400 }));
    session->mouseDragged(mouse(EventType::LeftMouseDragged, { 300, 250 }));
    EXPECT_FALSE(panel.isVisible());
    session->mouseUp(mouse(EventType::LeftMouseUp, { 300, 250 }));
    ASSERT_TRUE(panel.isVisible());
    // Inside the area by its bottom-right corner (screen coordinates, y up).
    const QPointF origin = KLCapturePlacement::commandPanelOrigin(
        KLCapturePlacement::CommandPanelType::Selection, QRectF(100, 250, 200, 150),
        KLMultipleScreenCaptureUtility().geometry().unionDisplayRect(), QSizeF(panel.size()));
    EXPECT_EQ(platform::ScreenSpace::rectFromQt(QRectF(panel.geometry())).topLeft(), origin);
    panel.captureButton()->click();
    EXPECT_EQ(owner.captures, 1);
    panel.timedCaptureButton()->click();
    EXPECT_EQ(owner.timedCaptures, 1);
    EXPECT_FALSE(panel.timedCaptureButton()->isEnabled());
}

TEST_F(SessionTest, TheCrosshairCrossesTheViewAtThePointerOffTheShapes)
{
    start(1);
    const auto crosshair = session->crosshairlinesBehavior();
    ASSERT_TRUE(crosshair);
    session->mouseMoved(mouse(EventType::MouseMoved, { 200, 300 }, 0));
    ASSERT_FALSE(crosshair->isPaused());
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
    EXPECT_EQ(qAlpha(view.pixel(600, 302)), 0);

    drag({ 400, 400 }, { 600, 500 });
    session->mouseMoved(mouse(EventType::MouseMoved, { 500, 450 }, 0));
    EXPECT_TRUE(crosshair->isPaused()) << "over a chosen area";
    key(3);
    session->mouseMoved(mouse(EventType::MouseMoved, { 100, 100 }, 0));
    EXPECT_TRUE(crosshair->isPaused()) << "no crosshair for a free outline";
    key(8);
    session->mouseMoved(mouse(EventType::MouseMoved, { 100, 100 }, 0));
    EXPECT_FALSE(crosshair->isPaused()) << "but for a circle";
}
