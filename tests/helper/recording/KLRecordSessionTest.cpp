// The record session's area over overlays that show nothing, driven in
// overlay points: the rectangle it makes and brings back, its knobs and close
// button, the Record button of its dimension panel, the advice that follows
// the pointer, and, over two displays the test makes up, the area kept on one
// of them.

#include "helper/recording/KLRecordHelperPanelBehavior.h"
#include "helper/recording/KLRecordObject.h"
#include "helper/recording/KLSelectionScreenRecordSessionManager.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/selection/KLCaptureDimensionPanelBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelController.h"
#include "helper/selection/KLCaptureSessionSurface.h"
#include "helper/selection/KLConstraintEventHandler.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLSelectionSessionOwner.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLKeyCode.h"

#include "platform/capture/GlobalInput.h"
#include "platform/input/Event.h"

#include <QCursor>
#include <QPushButton>
#include <QScopeGuard>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

using platform::Event;
using platform::EventType;

class SessionOwner : public KLSelectionSessionOwner
{
public:
    QList<quint32> ownedWindowList() const override { return {}; }
    void didTriggerCaptureAction() override { ++recordings; }
    void didTriggerCancelCaptureSession() override {}
    void didTriggerTimedCaptureAction() override {}
    bool isTimedFullScreenCapture() const override { return false; }

    int recordings = 0;
};

// The desktop's pointer as the test sees it: where it was moved to.
class RecordedInput : public platform::GlobalInput
{
public:
    explicit RecordedInput(QList<QPointF> &warps) : mWarps(warps) {}
    QString name() const override { return QStringLiteral("recorded"); }
    platform::Result<QPointF> pointerLocation() override { return mWarps.isEmpty() ? QPointF() : mWarps.last(); }
    platform::Error warpPointer(const QPointF &point) override
    {
        mWarps.append(point);
        return {};
    }
    platform::Error watchEscape(std::function<void()>) override { return {}; }
    void stopWatchingEscape() override {}

private:
    QList<QPointF> &mWarps;
};

// Two displays of 640 × 480 side by side, the main one on the left.
platform::DisplayGeometry twoDisplays()
{
    return platform::DisplayGeometry({ { 1, QStringLiteral("left"), QRectF(0, 0, 640, 480), 1.0, true, false, 0 },
                                       { 2, QStringLiteral("right"), QRectF(640, 0, 640, 480), 1.0, false, false, 0 } });
}

Event mouse(EventType type, const QPointF &point)
{
    return Event::mouseEvent(type, point, 0, 0.0, nullptr, 1, 1.0);
}

class RecordSessionTest : public ::testing::Test
{
protected:
    void SetUp() override { KLUserDefaults::removeObjectForKey(KLSelectionScreenRecordSessionManager::kPreviousSelectedRecordInfoKey); }
    void TearDown() override { session->endSession(); }

    void start(qint64 recordType, std::function<platform::DisplayGeometry()> displays = {})
    {
        session->endSession();
        session = std::make_shared<KLSelectionScreenRecordSessionManager>(input);
        session->setDisplays(std::move(displays));
        session->setDatasource(surface);
        session->setOwner(&owner);
        session->executeRecordTrigger(recordType);
    }
    std::optional<QRectF> boundary() const
    {
        const QVariantMap constraints = session->multiscreenAnnotationConstraints();
        if (!constraints.contains(KLConstraintEventHandler::kBoundaryConstraintKey))
            return std::nullopt;
        return constraints.value(KLConstraintEventHandler::kBoundaryConstraintKey).toRectF();
    }
    void drag(const QPointF &from, const QPointF &to)
    {
        session->mouseDown(mouse(EventType::LeftMouseDown, from));
        for (int step = 1; step <= 4; ++step)
            session->mouseDragged(mouse(EventType::LeftMouseDragged, from + (to - from) * step / 4));
        session->mouseUp(mouse(EventType::LeftMouseUp, to));
    }
    KLCaptureDimensionPanelController *dimensionPanel() const
    {
        const auto behavior = std::dynamic_pointer_cast<KLCaptureDimensionPanelBehavior>(
            session->behaviorWithId(QStringLiteral("KLCaptureDimensionPanelBehavior")));
        return behavior ? behavior->captureDimenionsPanel() : nullptr;
    }

    KLCaptureWindowController overlays { nullptr };
    std::shared_ptr<KLCaptureSessionSurface> surface
        = std::make_shared<KLCaptureSessionSurface>(overlays, QRect(0, 0, 800, 600), QPointF(0, 0));
    // Where the sessions moved the pointer to.
    QList<QPointF> warps;
    RecordedInput input { warps };
    std::shared_ptr<KLSelectionScreenRecordSessionManager> session = std::make_shared<KLSelectionScreenRecordSessionManager>(input);
    SessionOwner owner;
};

std::shared_ptr<KLRecordObject> recordObject(const QRectF &rect)
{
    auto shape = std::static_pointer_cast<KLRecordObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLRecordObject>()));
    shape->moveToLocation(rect.center());
    shape->setSize(rect.size());
    return shape;
}

} // namespace

// The knobs of a record area resize it and nothing rotates it: where a capture
// area has its rotation knobs, a record area has none.
TEST(KLRecordObject, OnlyTheEightResizeKnobsAreLive)
{
    const QRectF area(100, 100, 200, 100);
    const std::shared_ptr<KLRecordObject> shape = recordObject(area);
    shape->setSelectionState(true);
    const struct
    {
        const char *where;
        QPointF point;
        qint64 knob;
    } cases[] = {
        { "bottom-left corner", area.topLeft(), 1 },
        { "bottom edge", QPointF(200, 100), 2 },
        { "bottom-right corner", QPointF(300, 100), 4 },
        { "right edge", QPointF(300, 150), 8 },
        { "top-right corner", QPointF(300, 200), 64 },
        { "top edge", QPointF(200, 200), 32 },
        { "top-left corner", QPointF(100, 200), 16 },
        { "left edge", QPointF(100, 150), 128 },
        { "inside", area.center(), 256 },
        { "a capture area's rotation knob", QPointF(90, 210), 256 },
        { "far away", QPointF(700, 500), 256 },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.where);
        EXPECT_EQ(shape->knobAtPoint(each.point), each.knob);
        EXPECT_NE(shape->hitTest(each.point), KLDrawableObject::kHitRotationKnob);
    }
    shape->changeSelectionKnobTo(KLDrawableObject::kRotateMode);
    EXPECT_EQ(shape->knobBehaviour(), KLDrawableObject::kResizeMode) << "no rotate mode";
}

// The close button lies wholly inside the area, in its top-left corner, so
// that it never falls on a neighbouring display.
TEST(KLRecordObject, TheCloseButtonLiesInsideTheTopLeftCorner)
{
    const QRectF area(100, 100, 200, 100);
    const std::shared_ptr<KLRecordObject> shape = recordObject(area);
    shape->setIsClosed(true);
    const QSizeF size = shape->closeButtonSize();
    ASSERT_GT(size.width(), 0);
    const QPointF centre = shape->knobPoint(KLCaptureShapeObject::kCloseButtonKnob);
    const QRectF button(centre - QPointF(size.width() / 2, size.height() / 2), size);
    EXPECT_TRUE(area.contains(button)) << button.x() << ',' << button.y();
    EXPECT_EQ(button.left(), area.left());
    EXPECT_EQ(button.bottom(), area.bottom()) << "y grows upwards: the top edge";
    EXPECT_EQ(shape->hitTest(centre), KLCaptureShapeObject::kHitCloseButton);
}

TEST_F(RecordSessionTest, AnAreaRecordingDrawsOneRecordAreaAndItsPanelRecordsIt)
{
    start(1);
    KLCaptureDimensionPanelController *panel = dimensionPanel();
    ASSERT_NE(panel, nullptr);
    drag({ 100, 400 }, { 300, 250 });
    drag({ 400, 300 }, { 700, 100 });
    const KLAnnotationObjects areas = session->getAnnotations();
    ASSERT_EQ(areas.size(), 1) << "a new area replaces the last";
    EXPECT_TRUE(std::dynamic_pointer_cast<KLRecordObject>(areas.first()));
    EXPECT_EQ(areas.first()->transformedPath().bounds(), QRectF(400, 100, 300, 200));
    session->setSelectedAnnotation(areas.first());
    ASSERT_TRUE(panel->isVisible());
    QPushButton *record = panel->featureActionButton();
    ASSERT_TRUE(record->isVisibleTo(panel) && record->isEnabled());
    EXPECT_LE(record->geometry().right(), panel->rect().right()) << "the panel holds the button";
    record->click();
    EXPECT_EQ(owner.recordings, 1);

    // The next area recording brings the area back as a record area.
    session->stopInteractionSession();
    start(1);
    const KLAnnotationObjects recalled = session->getAnnotations();
    ASSERT_EQ(recalled.size(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLRecordObject>(recalled.first()));
    EXPECT_EQ(recalled.first()->transformedPath().bounds(), QRectF(400, 100, 300, 200));
}

TEST_F(RecordSessionTest, AScreenRecordingHasNoDimensionPanel)
{
    start(2);
    EXPECT_EQ(dimensionPanel(), nullptr);
}

// Boundary (0, 0, 640, 480) in y-up points: x from 0 to 639 and y from 1 to
// 480 name its pixels.
TEST(KLConstraintEventHandler, ADragIsHeldWhereItsWayLeavesTheBoundary)
{
    const QRectF boundary(0, 0, 640, 480);
    const struct
    {
        const char *drag;
        QPointF from, to, held;
    } cases[] = {
        { "inside", { 100, 100 }, { 300, 200 }, { 300, 200 } },
        { "out to the right", { 500, 200 }, { 900, 200 }, { 639, 200 } },
        { "out to the right, slanting", { 500, 100 }, { 900, 500 }, { 639, 239 } },
        { "out towards the top-right corner", { 600, 400 }, { 700, 500 }, { 639, 439 } },
        { "out at the top", { 300, 400 }, { 300, 600 }, { 300, 480 } },
        { "out at the bottom", { 300, 100 }, { 300, -50 }, { 300, 1 } },
        { "out to the left", { 100, 200 }, { -50, 200 }, { 0, 200 } },
        { "from the right edge outward", { 639, 200 }, { 700, 260 }, { 639, 260 } },
        { "from outside", { 700, 200 }, { 800, 300 }, { 639, 300 } },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.drag);
        const QPointF held = KLConstraintEventHandler::heldPoint(each.from, each.to, boundary);
        EXPECT_NEAR(held.x(), each.held.x(), 1e-9);
        EXPECT_NEAR(held.y(), each.held.y(), 1e-9);
    }
}

TEST_F(RecordSessionTest, OnTwoDisplaysTheAreaKeepsToTheDisplayUnderThePointer)
{
    surface->setGeometry(QRect(0, 0, 1280, 480), QPointF(0, 0));

    start(1, twoDisplays);
    ASSERT_NE(session->constraintEventHandler(), nullptr);
    EXPECT_FALSE(boundary()) << "nothing to keep yet";
    // Drawn from the left display towards the right one.
    drag({ 500, 300 }, { 900, 100 });
    ASSERT_EQ(session->getAnnotations().size(), 1);
    const KLAnnotationObject area = session->getAnnotations().first();
    EXPECT_EQ(boundary(), QRectF(0, 0, 640, 480));
    ASSERT_FALSE(warps.isEmpty()) << "the pointer is held";
    for (const QPointF &warp : warps)
        EXPECT_EQ(warp.x(), 639) << "on the left display's last column";
    QRectF bounds = area->transformedPath().bounds();
    EXPECT_EQ(bounds.left(), 500);
    EXPECT_LE(bounds.right(), 640);

    // Moved by its body towards the right display: it stays whole on the left one.
    const qreal width = bounds.width();
    drag(bounds.center(), bounds.center() + QPointF(300, 0));
    bounds = area->transformedPath().bounds();
    EXPECT_EQ(session->getAnnotations(), KLAnnotationObjects { area });
    EXPECT_EQ(bounds.width(), width);
    EXPECT_LE(bounds.right(), 640);

    // Nudged by the arrow keys towards the right display, and with Shift up
    // past the top: it stops at the left display's edges.
    session->setSelectedAnnotation(area);
    const auto press = [this](int keyCode, quint64 flags) {
        session->keyDown(Event::keyEvent(EventType::KeyDown, {}, flags, 0.0, nullptr, {}, {}, false, keyCode));
        session->keyUp(Event::keyEvent(EventType::KeyUp, {}, flags, 0.0, nullptr, {}, {}, false, keyCode));
    };
    for (int step = 0; step < 20; ++step) {
        press(KLKeyCode::kRightArrow, Event::kShiftKeyMask);
        press(KLKeyCode::kUpArrow, Event::kShiftKeyMask);
    }
    bounds = area->transformedPath().bounds();
    EXPECT_EQ(bounds.width(), width);
    EXPECT_EQ(bounds.right(), 640);
    EXPECT_EQ(bounds.bottom(), 480);

    // Removed: no boundary; an area drawn on the right display keeps to that one.
    session->executeRemoveAnnotationAction(area);
    EXPECT_FALSE(boundary());
    drag({ 700, 300 }, { 1000, 200 });
    EXPECT_EQ(boundary(), QRectF(640, 0, 640, 480));

    // The next area recording brings that area back, with its display's boundary at once.
    session->stopInteractionSession();
    start(1, twoDisplays);
    ASSERT_EQ(session->getAnnotations().size(), 1);
    EXPECT_EQ(boundary(), QRectF(640, 0, 640, 480));

    // A display chosen keeps to nothing; one display needs no handler.
    start(2, twoDisplays);
    EXPECT_FALSE(boundary());
    start(1, [] { return platform::DisplayGeometry({ { 1, QStringLiteral("one"), QRectF(0, 0, 800, 600), 1.0, true, false, 0 } }); });
    EXPECT_EQ(session->constraintEventHandler(), nullptr);
}

// M switches the magnifier and the advice that names it. Where the pointer has
// gone since the last mouse event, the advice follows it: gliding while the
// magnifier had been showing, at once while it had been off.
TEST_F(RecordSessionTest, TheAdviceGlidesToThePointerWhenTheMagnifierItNamesWasShowing)
{
    KLUserDefaults::setBool(true, KLMagnifierBehavior::kMagnifierEnabledStateKey);
    const auto restore = qScopeGuard([] { KLUserDefaults::removeObjectForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey); });
    start(1);
    const std::shared_ptr<KLRecordHelperPanelBehavior> advice = session->recordHelpPanel();
    ASSERT_NE(advice, nullptr);
    const auto pointAt = [this](const QPoint &global) {
        QCursor::setPos(global);
        session->mouseMoved(mouse(EventType::MouseMoved, surface->mouseLocationInWindow()));
    };
    const auto pressM = [this] { session->keyDown(Event::keyEvent(EventType::KeyDown, {}, 0, 0.0, nullptr, {}, {}, false, 46)); };
    pointAt({ 250, 500 });
    const QRectF there = advice->frame();
    pointAt({ 100, 200 });
    const QRectF here = advice->frame();
    ASSERT_EQ(there.topLeft() - here.topLeft(), QPointF(150, -300)) << "it follows the pointer (y up)";

    QCursor::setPos(250, 500);
    pressM();
    EXPECT_EQ(advice->text(), KLRecordHelperPanelBehavior::tooltipString(false, false));
    QVariantAnimation *glide = advice->frameAnimator().animation(advice.get());
    ASSERT_NE(glide, nullptr) << "the magnifier was showing";
    EXPECT_EQ(glide->duration(), 400) << "300 points down";
    glide->setCurrentTime(200);
    EXPECT_EQ(advice->frame().topLeft(), here.topLeft() + QPointF(75, -150));
    EXPECT_EQ(advice->frame().height(), here.height());
    glide->setCurrentTime(400);
    EXPECT_EQ(advice->frame().topLeft(), there.topLeft());
    EXPECT_EQ(advice->frameAnimator().animation(advice.get()), nullptr);

    QCursor::setPos(100, 200);
    pressM();
    EXPECT_EQ(advice->text(), KLRecordHelperPanelBehavior::tooltipString(false, true));
    EXPECT_EQ(advice->frameAnimator().animation(advice.get()), nullptr) << "the magnifier had been off";
    EXPECT_EQ(advice->frame().topLeft(), here.topLeft());

    // A mouse event while it glides puts it by the pointer at once, for good.
    QCursor::setPos(250, 500);
    pressM();
    glide = advice->frameAnimator().animation(advice.get());
    ASSERT_NE(glide, nullptr);
    glide->setCurrentTime(100);
    pointAt({ 100, 200 });
    EXPECT_EQ(advice->frameAnimator().animation(advice.get()), nullptr);
    EXPECT_EQ(advice->frame().topLeft(), here.topLeft());
}
