/*
 * Draws lines of every type through the line tool and checks the resulting objects, their geometry
 * and their undo steps. Types 0, 3, 4 and 5 are dragged out in one gesture, while types 1 and 2
 * are built click by click with a rubber segment that follows the pointer, until a double click
 * ends them. A line in progress is the creator's pending object and reaches the container only
 * when finished; a line dropped or without extent leaves nothing there and undo enabled.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLLineCreator.h"

#include "shared/annotations/KLBracedLine.h"
#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLStraightLine.h"

#include <QLineF>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

QVariantMap lineTool(int type)
{
    return { { QStringLiteral("kLineTypeKey"), type } };
}

class LineCreator : public ::testing::Test
{
protected:
    // Returns the live panel, so that a test can change the line type while a line is being drawn.
    std::shared_ptr<TestPanel> activate(int type) { return fixture.activate(creator, lineTool(type)); }
    // Gives null both for an empty container and for a last annotation that is not a line.
    std::shared_ptr<KLLineObject> added() const
    {
        const KLAnnotationObjects all = fixture.container->annotations();
        return all.isEmpty() ? nullptr : std::dynamic_pointer_cast<KLLineObject>(all.last());
    }
    bool inSelectionMode() const { return bool(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current())); }
    // Clicks the points of a cornered line, moving the pointer to each
    // first, and ends it with a double click on the last.
    void clickLine(const QList<QPointF> &points)
    {
        // The first point needs no move before it, as there is no segment yet to stretch.
        fixture.click(points.first());
        for (qsizetype index = 1; index < points.size(); ++index) {
            fixture.moveTo(points[index]);
            fixture.click(points[index]);
        }
        // The last point gets a single click in the loop and then this one with a click count of
        // 2, like a real double click.
        fixture.click(points.last(), 0, 2);
    }

    SessionFixture fixture;
    std::shared_ptr<KLLineCreator> creator = std::make_shared<KLLineCreator>();
    std::shared_ptr<TestPanel> panel;
};

TEST_F(LineCreator, EveryDraggedTypeIsDraggedOutAsOneUndoStep)
{
    struct Case
    {
        int type;
        QString className;
    };
    // The three braced types share one class, so the line type is checked as well as the class
    // name.
    const Case cases[] = {
        { 0, QStringLiteral("KLStraightLine") },
        { 3, QStringLiteral("KLBracedLine") },
        { 4, QStringLiteral("KLBracedLine") },
        { 5, QStringLiteral("KLBracedLine") },
    };
    for (const Case &kind : cases) {
        SCOPED_TRACE(kind.type);
        activate(kind.type);
        fixture.drag({ 100, 100 }, { 160, 140 });
        const auto line = added();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->className(), kind.className);
        EXPECT_EQ(line->lineType(), kind.type);
        // Dragging from (100, 100) to (160, 140) gives bounds of 60 by 40 at the start point.
        EXPECT_EQ(line->transformedPath().bounds().toRect(), QRect(100, 100, 60, 40));
        EXPECT_EQ(line->toolId(), "1001");
        EXPECT_EQ(line->layer(), fixture.document->annotationLayer);
        EXPECT_TRUE(inSelectionMode());
        EXPECT_FALSE(creator->pendingObject());
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        SessionFixture::endPass();

        fixture.session->performUndo();
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        SessionFixture::endPass();
        fixture.session->performRedo();
        // Redo must bring back the same object, not an equal copy.
        EXPECT_EQ(added(), line);
        fixture.session->endSession();
        fixture.container->removeAllAnnotations();
        // The undo actions are removed after the annotations, so that nothing recorded by that
        // removal reaches the next round.
        fixture.undo->removeAllActions();
        fixture.session->beginSession();
    }
}

TEST_F(LineCreator, AStraightLineOfAClickIsNoneAndShiftKeepsItLevelOrUpright)
{
    activate(0);
    fixture.click({ 100, 100 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    // A click without a drag is reported as a dummy object, and the session still returns to
    // selection mode.
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 1);
    EXPECT_TRUE(inSelectionMode());

    struct Case
    {
        QPointF to;
        QPointF end;
    };
    // The larger distance decides the direction. (150, 120) is 50 across and 20 up, so the line is
    // level and y stays 100; (120, 150) is the reverse and x stays 100.
    const Case cases[] = {
        { { 150, 120 }, { 150, 100 } },
        { { 120, 150 }, { 100, 150 } },
    };
    for (const Case &shift : cases) {
        SCOPED_TRACE(shift.to.x());
        activate(0);
        fixture.drag({ 100, 100 }, shift.to, kShift);
        const auto line = std::dynamic_pointer_cast<KLStraightLine>(added());
        ASSERT_TRUE(line);
        EXPECT_EQ(vertices(line->bezierPath()), QList<QPointF>({ { 100, 100 }, shift.end }))
            << "a flat line is kept";
        fixture.container->removeAllAnnotations();
    }
}

TEST_F(LineCreator, ASharpCorneredLineEndsAtTheLastPointBeforeTheDoubleClick)
{
    activate(1);
    clickLine({ { 100, 100 }, { 200, 100 }, { 200, 180 } });
    const auto line = std::dynamic_pointer_cast<KLCorneredLine>(added());
    ASSERT_TRUE(line);
    const QList<QPointF> corners = vertices(line->transformedPath());
    // Three clicked points give three corners. The double click repeats the last one and must not
    // add a fourth.
    ASSERT_EQ(corners.size(), 3) << "two segments, no rubber segment";
    expectNear(corners[0], { 100, 100 });
    expectNear(corners[1], { 200, 100 });
    expectNear(corners[2], { 200, 180 });
    EXPECT_FALSE(creator->linePath());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();

    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty()) << "the whole line is one step";
}

TEST_F(LineCreator, ShiftMakesTheRubberSegmentOfASharpLineLevelOrUpright)
{
    activate(1);
    fixture.click({ 100, 100 });
    fixture.moveTo({ 180, 110 }, kShift);
    // The last vertex is the free end of the rubber segment: 80 across against 10 up makes it
    // level, so y returns to 100.
    expectNear(vertices(*creator->linePath()).last(), { 180, 100 });
    fixture.moveTo({ 110, 180 }, kShift);
    expectNear(vertices(*creator->linePath()).last(), { 100, 180 });
}

TEST_F(LineCreator, ASmoothLineHasAStraightTangentOfTwentyPointsEitherSideOfItsMiddlePoint)
{
    activate(2);
    fixture.click({ 100, 100 });
    fixture.moveTo({ 200, 100 });
    fixture.click({ 200, 100 });
    fixture.moveTo({ 200, 200 });
    fixture.click({ 200, 200 });
    // Copied while the line is still being drawn, because the creator drops its path once the line
    // is finished.
    const platform::BezierPath path = *creator->linePath();
    ASSERT_GE(path.elementCount(), 3);
    // A curve fills three points: two control points and then its end. Element 1 ends at the
    // middle point and element 2 leaves it.
    std::array<QPointF, 3> into;
    std::array<QPointF, 3> outOf;
    ASSERT_EQ(path.elementAt(1, into), platform::PathElement::CurveTo);
    ASSERT_EQ(path.elementAt(2, outOf), platform::PathElement::CurveTo);
    const QPointF middle = into[2];
    expectNear(middle, { 200, 100 });
    EXPECT_NEAR(QLineF(middle, into[1]).length(), 20.0, 1e-3);
    EXPECT_NEAR(QLineF(middle, outOf[0]).length(), 20.0, 1e-3);
    // Two control points at equal distance whose mean is the middle point lie on one straight line
    // through it, so the curve has no kink there.
    expectNear((into[1] + outOf[0]) / 2.0, middle);
    EXPECT_LT(QLineF(into[1], { 100, 100 }).length(), QLineF(outOf[0], { 100, 100 }).length())
        << "the first control point lies on the side of the point before";

    fixture.click({ 200, 200 }, 0, 2);
    const auto line = added();
    ASSERT_TRUE(line);
    std::array<QPointF, 3> last;
    const platform::BezierPath kept = line->transformedPath();
    kept.elementAt(kept.elementCount() - 1, last);
    // The second control point falls on the end point itself, so the finished line has no tangent
    // handle at its last point.
    expectNear(last[1], last[2]);
}

TEST_F(LineCreator, EscapeAnotherTypeOrALineWithoutExtentLeaveNothingAndUndoOn)
{
    // Each entry is one way to abandon a cornered line; the loop below builds the same unfinished
    // line before running it.
    const QList<std::function<void()>> endings = {
        [this] { fixture.key(KLKeyCode::kEscape); },
        [this] {
            const int redraws = fixture.view().redraws;
            // The type is swapped on the panel alone; the creator notices it at the next pointer
            // move and drops the line.
            panel->properties = lineTool(0);
            fixture.moveTo({ 250, 150 });
            EXPECT_GT(fixture.view().redraws, redraws) << "the dropped line is erased";
        },
    };
    for (qsizetype ending = 0; ending < endings.size(); ++ending) {
        SCOPED_TRACE(ending);
        panel = activate(1);
        fixture.click({ 100, 100 });
        fixture.moveTo({ 200, 120 });
        fixture.click({ 200, 120 });
        // By now there is one fixed segment and a rubber segment, so the ending has a real line to
        // drop.
        fixture.moveTo({ 220, 160 });
        ASSERT_TRUE(creator->pendingObject());
        endings[ending]();
        EXPECT_FALSE(creator->pendingObject());
        EXPECT_FALSE(creator->linePath());
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        // An abandoned line must not leave an empty step that the user would have to undo.
        EXPECT_FALSE(fixture.undo->canUndo());
        // Leaves both selection mode and the tool, so that the next ending starts from a fresh
        // activation.
        fixture.session->cleanupSelectionMode();
        fixture.session->cleanupActiveTool();
    }

    activate(1);
    fixture.click({ 100, 100 });
    fixture.click({ 100, 100 }, 0, 2);
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    // The count covers the whole test, so only this line without extent is reported as a dummy and
    // the abandoned ones above are not.
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 1);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

} // namespace
