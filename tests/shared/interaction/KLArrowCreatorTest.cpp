/*
 * Creates arrows of four styles through real presses, drags, moves and clicks and checks the
 * geometry, the undo state and the calls the owner gets. Styles 11 and 13 are made in one drag,
 * while 2 and 12 collect points click by click until a double click. A creation that comes to
 * nothing must add no annotation, report a dummy object and leave undo enabled. The test class
 * gives the shared engine an active document, because the styled arrow depends on one, and reset()
 * lets one test run several creations from a clean state.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLArrowCreator.h"
#include "shared/interaction/KLKeyCode.h"

#include "shared/annotations/KLSmoothArrow.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/annotations/KLStyledArrow.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// The number picks the kind of arrow: 2 clicked and straight, 11 a dragged curve, 12 a clicked
// curve, 13 styled.
QVariantMap arrowTool(int style)
{
    return { { QStringLiteral("kArrowKey"), style } };
}

// The knots the user placed, without those the curve added between them.
QList<QPointF> placedKnots(const KLSmoothArrow &arrow)
{
    QList<QPointF> points;
    for (const std::shared_ptr<KLKnotPoint> &knot : arrow.smoothBody()->knotPoints()) {
        // Child knots would make the count depend on how the curve is subdivided.
        if (knot->type != KLKnotPoint::kChildKnot)
            points.append(knot->point);
    }
    return points;
}

// The styled arrow is drawn into the document the engine has active.
class ArrowCreator : public ::testing::Test
{
protected:
    ArrowCreator() { KLEngine::sharedEngine().setActiveDocument(std::make_shared<KLImageDocument>()); }
    // The engine is shared by the whole process, so the document must not stay active for later
    // tests.
    ~ArrowCreator() override { KLEngine::sharedEngine().setActiveDocument(nullptr); }

    std::shared_ptr<TestPanel> activate(int style) { return fixture.activate(creator, arrowTool(style)); }
    template<typename Arrow>
    std::shared_ptr<Arrow> added() const
    {
        const KLAnnotationObjects all = fixture.container->annotations();
        // Null both when nothing was added and when the newest annotation is of another class;
        // callers assert before using it.
        return all.isEmpty() ? nullptr : std::dynamic_pointer_cast<Arrow>(all.last());
    }
    bool inSelectionMode() const { return bool(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current())); }
    void reset()
    {
        // The session ends first, so whatever that logs or records is wiped by the lines that
        // follow, and the new one begins with empty annotations, history and counts.
        fixture.session->endSession();
        fixture.container->removeAllAnnotations();
        fixture.undo->removeAllActions();
        fixture.recorder->calls.clear();
        fixture.session->beginSession();
    }

    SessionFixture fixture;
    std::shared_ptr<KLArrowCreator> creator = std::make_shared<KLArrowCreator>();
};

TEST_F(ArrowCreator, ADraggedCurveRunsFromTheMouseDownToTheReleaseAsOneUndoStep)
{
    activate(11);
    // A press and release without movement gives no curve, only the dummy report, and undo has to
    // be back on.
    fixture.click({ 100, 100 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 1);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());

    activate(11);
    fixture.drag({ 100, 100 }, { 180, 140 });
    const auto arrow = added<KLSmoothArrow>();
    ASSERT_TRUE(arrow);
    const QList<QPointF> knots = placedKnots(*arrow);
    ASSERT_EQ(knots.size(), 2);
    expectNear(knots.first(), { 100, 100 });
    expectNear(knots.last(), { 180, 140 });
    EXPECT_EQ(arrow->toolId(), "1001");
    EXPECT_TRUE(inSelectionMode());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();
    // A single undo must remove the whole arrow, however many knots were placed during the drag.
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

TEST_F(ArrowCreator, AStyledArrowIsAtLeastThirtyScreenPointsLongPointingTheWayItWasDragged)
{
    struct Case
    {
        qreal zoom;
        QPointF to;
        // The minimum is divided by the zoom: 30 at zoom 1, but 30 / 2 = 15 document units at zoom
        // 2.
        qreal length;
        // The tail gives way, not the release point: a drag from 100 to 110 is stretched back to
        // 110 - 30 = 80. The third drag, 60 long, is beyond the minimum and keeps its mouse-down
        // point.
        QPointF end;
    };
    const Case cases[] = {
        { 1.0, { 110, 100 }, 30, { 80, 100 } },
        { 2.0, { 105, 100 }, 15, { 90, 100 } },
        { 1.0, { 100, 160 }, 60, { 100, 100 } },
    };
    for (const Case &drag : cases) {
        SCOPED_TRACE(drag.length);
        fixture.view().zoom = drag.zoom;
        activate(13);
        fixture.drag({ 100, 100 }, drag.to);
        const auto arrow = added<KLStyledArrow>();
        ASSERT_TRUE(arrow);
        // The width is the length along the arrow, also for the upright drag of the third case.
        EXPECT_NEAR(arrow->size().width(), drag.length, 1e-6);
        // The arrow's start is where the mouse was released, and its end lies towards the
        // mouse-down.
        expectNear(arrow->startPoint(), drag.to);
        expectNear(arrow->endPoint(), drag.end);
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        reset();
    }

    fixture.view().zoom = 1.0;
    activate(13);
    fixture.click({ 100, 100 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 1);

    // Without an active document even a long drag adds nothing. The dummy count goes to 2 because
    // there was no reset since the click above.
    KLEngine::sharedEngine().setActiveDocument(nullptr);
    activate(13);
    fixture.drag({ 100, 100 }, { 200, 100 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty()) << "no document to draw into";
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 2);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

TEST_F(ArrowCreator, AClickedStraightArrowEndsAtTheLastCornerBeforeTheDoubleClick)
{
    activate(2);
    fixture.click({ 100, 100 });
    // Shift keeps the larger part of the movement: 100 across and 10 up from (100, 100) becomes
    // (200, 100).
    fixture.moveTo({ 200, 110 }, kShift);
    expectNear(vertices(*creator->arrowPath()).last(), { 200, 100 });
    fixture.click({ 200, 110 }, kShift);
    fixture.moveTo({ 210, 180 }, kShift);
    // Clicked without Shift, yet the corner stays at (200, 180), where the last move had put it;
    // the click does not replace it by its own (210, 180).
    fixture.click({ 210, 180 });
    fixture.click({ 210, 180 }, 0, 2);

    const auto arrow = added<KLStraightArrow>();
    ASSERT_TRUE(arrow);
    const QList<QPointF> corners = vertices(arrow->transformedPath());
    // The double click must discard the segment that still follows the pointer, or a fourth corner
    // would remain.
    ASSERT_EQ(corners.size(), 3) << "two segments, no rubber segment";
    expectNear(corners[0], { 100, 100 });
    expectNear(corners[1], { 200, 100 });
    expectNear(corners[2], { 200, 180 });
    EXPECT_FALSE(creator->arrowPath());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty()) << "the whole arrow is one step";
}

TEST_F(ArrowCreator, ARubberKnotStaysWhereThePointerWasAtEachClickAndOneKnotIsNoArrow)
{
    activate(12);
    fixture.click({ 100, 100 });
    for (const QPointF point : { QPointF(160, 130), QPointF(220, 100) }) {
        // A detour before each click shows that the knot follows the pointer and settles at its
        // last place only.
        fixture.moveTo(point - QPointF(20, 20));
        fixture.moveTo(point);
        fixture.click(point);
    }
    // Ends the curve at the knot already there and adds no further one, so three remain.
    fixture.click({ 220, 100 }, 0, 2);
    const auto arrow = added<KLSmoothArrow>();
    ASSERT_TRUE(arrow);
    const QList<QPointF> knots = placedKnots(*arrow);
    ASSERT_EQ(knots.size(), 3);
    expectNear(knots[0], { 100, 100 });
    expectNear(knots[1], { 160, 130 });
    expectNear(knots[2], { 220, 100 });
    reset();

    activate(12);
    fixture.click({ 100, 100 });
    fixture.click({ 100, 100 }, 0, 2);
    EXPECT_TRUE(fixture.container->annotations().isEmpty()) << "a curve of one knot has no extent";
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 1);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

TEST_F(ArrowCreator, EscapeDropsEveryKindOfCreationRecordsNothingAndLeavesUndoOn)
{
    for (const int style : { 2, 11, 12, 13 }) {
        SCOPED_TRACE(style);
        activate(style);
        fixture.press({ 100, 100 });
        fixture.dragTo({ 150, 130 });
        // The clicked styles continue after the release with a point that follows the pointer,
        // whereas 11 and 13 get Escape with the button still down.
        if (style == 2 || style == 12) {
            fixture.release({ 150, 130 });
            fixture.moveTo({ 180, 120 });
        }
        ASSERT_TRUE(creator->pendingObject());
        fixture.key(KLKeyCode::kEscape);
        EXPECT_FALSE(creator->pendingObject());
        EXPECT_FALSE(creator->arrowPath());
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        // For the dragged styles this is the release that was still due; it must not finish what
        // Escape dropped.
        fixture.release({ 180, 120 });
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        EXPECT_FALSE(fixture.undo->canUndo());
        // Takes down the selection mode and then the tool, so the next style is activated on an
        // empty stack.
        fixture.session->cleanupSelectionMode();
        fixture.session->cleanupActiveTool();
    }

    // The rubber knot of the dropped curve is forgotten: the next click
    // places a knot of its own.
    activate(12);
    fixture.click({ 300, 300 });
    // A clicked curve is still pending after one click, so it is read from the creator and not
    // from the container.
    const auto arrow = std::dynamic_pointer_cast<KLSmoothArrow>(creator->pendingObject());
    ASSERT_TRUE(arrow);
    EXPECT_EQ(placedKnots(*arrow), QList<QPointF>({ { 300, 300 } }));
}

} // namespace
