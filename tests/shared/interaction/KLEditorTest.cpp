/*
 * Drags control points of selected shapes and checks the new geometry, what Shift does to it, and
 * that a whole drag is undone at once. A press on a knob makes an editor the current handler; the
 * drags change the shape itself, and the release hands control back to the selection handler. Each
 * shape must be placed and selected before the press. Undo history is cleared where it is
 * examined, so that the drag is the one step in it.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLEditor.h"

#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLCalloutFactory.h"
#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLShapeText.h"
#include "shared/annotations/KLSmoothArrow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace interactiontest;

// A rounded rectangle with text, 120 × 60 near (200, 200), turned by 45°,
// selected, its corner knob on whole points as drag points are.
std::shared_ptr<KLShapeText> placeRoundedShapeText(SessionFixture &fixture)
{
    auto shape = std::make_shared<KLShapeText>();
    KLShapeObject::withRoundCorneredRect(KLDrawableObject::unitRectAtOrigin(), shape);
    shape->setShapeType(1);
    shape->moveToLocation({ 200, 200 });
    shape->setSize({ 120, 60 });
    shape->rotateByAngle(45);
    const QPointF knob = shape->knobPoint(KLShapeObject::kCornerRadiusKnob);
    // Rotation leaves the knob on fractions, so the whole shape is shifted by the difference: a
    // knob at x = 241.3 would move it by -0.3. Otherwise the rounding of drag points would blur
    // the radii the tests compare.
    shape->moveToLocation(shape->location() + QPointF(std::round(knob.x()) - knob.x(), std::round(knob.y()) - knob.y()));
    fixture.place(shape);
    fixture.selectTool();
    fixture.select({ shape });
    // Drops the steps left by placing and selecting; a later undo must meet the drag and nothing
    // older.
    fixture.undo->removeAllActions();
    return shape;
}

// A shape's corner knob dragged in several passes of the event loop: one
// undo step, on a rounded rectangle (registration off while dragging) and
// on a shape with text (an undo group).
TEST(ControlPointEditor, DragsTheCornerRadiusKnobAsOneUndoStep)
{
    for (const bool withText : { false, true }) {
        SCOPED_TRACE(withText);
        SessionFixture fixture;
        std::shared_ptr<KLShapeObject> shape;
        if (withText) {
            shape = placeRoundedShapeText(fixture);
        } else {
            shape = fixture.addRoundedRectangle({ 150, 170, 100, 60 });
            fixture.selectTool();
            fixture.select({ shape });
            fixture.undo->removeAllActions();
        }
        const qreal radius = shape->cornerRadius();
        const QPointF knob = shape->knobPoint(KLShapeObject::kCornerRadiusKnob);
        // Makes sure the press will land on the knob; a press on the shape's body would not test
        // the editor.
        ASSERT_EQ(shape->hitTest(knob), KLDrawableObject::kHitControlPoint);

        fixture.press(knob);
        EXPECT_TRUE(std::dynamic_pointer_cast<KLEditor>(fixture.current()));
        EXPECT_TRUE(fixture.session->isSelectionTriggeredMode());
        // Offsets count from the knob's first position and not from the step before, so the drag
        // ends 12 points to the left, not 24.
        for (const QPointF step : { QPointF(-4, 0), QPointF(-8, 0), QPointF(-12, 0) }) {
            fixture.dragTo(knob + step);
            // Ends the event loop's pass between the drags, where an undo group tied to a single
            // pass would close and split the drag into several steps.
            SessionFixture::endPass();
        }
        fixture.release(knob + QPointF(-12, 0));
        EXPECT_NE(shape->cornerRadius(), radius);
        EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        SessionFixture::endPass();
        fixture.session->performUndo();
        // One undo must reach the radius from before the press; the next check, that no step
        // remains, rules out leftovers from the single drags.
        EXPECT_EQ(shape->cornerRadius(), radius);
        EXPECT_FALSE(fixture.session->shouldEnableUndo());
    }
}

TEST(ControlPointEditor, ShiftMovesTheKnobOfAShapeWithTextLevelOrUpright)
{
    // The radius reached by dragging to an offset from the knob.
    const auto radiusAfter = [](const QPointF &offset, quint64 flags) {
        // A session of its own for each call, so every radius is measured from the same starting
        // shape.
        SessionFixture fixture;
        const auto shape = placeRoundedShapeText(fixture);
        const QPointF knob = shape->knobPoint(KLShapeObject::kCornerRadiusKnob);
        fixture.press(knob, flags);
        fixture.dragTo(knob + offset, flags);
        fixture.release(knob + offset, flags);
        return shape->cornerRadius();
    };
    // With Shift the smaller part of the movement is dropped: (-12, 3) acts like (-12, 0), and (3,
    // -12) like (0, -12).
    EXPECT_DOUBLE_EQ(radiusAfter({ -12, 3 }, kShift), radiusAfter({ -12, 0 }, 0));
    EXPECT_DOUBLE_EQ(radiusAfter({ 3, -12 }, kShift), radiusAfter({ 0, -12 }, 0));
    // Without Shift the 3 points do change the radius, which shows that the equal results above
    // come from the key.
    EXPECT_NE(radiusAfter({ -12, 3 }, 0), radiusAfter({ -12, 0 }, 0));
    EXPECT_NE(radiusAfter({ 3, -12 }, 0), radiusAfter({ 0, -12 }, 0));
}

TEST(ControlPointEditor, DragsTheTailTipOfACalloutAsOneUndoStep)
{
    SessionFixture fixture;
    std::shared_ptr<KLCallout> callout = KLCalloutFactory::createCallout(KLCallout::kRectangular);
    callout->initWithLayer(nullptr, nullptr);
    callout->setCalloutType(KLCallout::kRectangular);
    callout->moveToLocation({ 300, 300 });
    fixture.place(callout);
    fixture.selectTool();
    fixture.select({ callout });
    fixture.undo->removeAllActions();
    const QPointF tip = callout->knobPoint(KLCallout::kTipKnob);
    const QPointF location = callout->location();
    ASSERT_EQ(callout->hitTest(tip), KLDrawableObject::kHitControlPoint);

    // Shift is held from the press to the release, though the movement of -60 and 15 is far from
    // level.
    fixture.press(tip, kShift);
    ASSERT_TRUE(std::dynamic_pointer_cast<KLEditor>(fixture.current()));
    for (const QPointF step : { QPointF(-20, 5), QPointF(-40, 10), QPointF(-60, 15) }) {
        fixture.dragTo(tip + step, kShift);
        SessionFixture::endPass();
    }
    fixture.release(tip + QPointF(-60, 15), kShift);
    const QPointF moved = callout->knobPoint(KLCallout::kTipKnob);
    // Both parts of the movement arrive in full; held level, the tip would have stayed at its old
    // y.
    EXPECT_NEAR(moved.x(), tip.x() - 60, 1e-6) << "Shift leaves a callout's tip free";
    EXPECT_NEAR(moved.y(), tip.y() + 15, 1e-6);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();

    fixture.session->performUndo();
    const QPointF back = callout->knobPoint(KLCallout::kTipKnob);
    EXPECT_NEAR(back.x(), tip.x(), 1e-6);
    EXPECT_NEAR(back.y(), tip.y(), 1e-6);
    // Moving the tip and taking it back must leave the callout's own position as it was.
    EXPECT_EQ(callout->location(), location);
    EXPECT_FALSE(fixture.session->shouldEnableUndo());
    SessionFixture::endPass();

    // The pass is ended before the redo, and the tip has to return to where the release left it,
    // not to one of the steps between.
    fixture.session->performRedo();
    const QPointF again = callout->knobPoint(KLCallout::kTipKnob);
    EXPECT_NEAR(again.x(), moved.x(), 1e-6);
    EXPECT_NEAR(again.y(), moved.y(), 1e-6);
}

TEST(ControlPointEditor, DragsAKnotOfACurvedArrowAsOneUndoStep)
{
    SessionFixture fixture;
    auto arrow = std::make_shared<KLSmoothArrow>();
    arrow->initWithLayer(nullptr, nullptr);
    arrow->setProperties({ { QStringLiteral("kArrowKey"), 12 } });
    for (const QPointF point : { QPointF(100, 100), QPointF(200, 150), QPointF(300, 100) })
        arrow->addKnotPoint(point);
    fixture.place(arrow);
    fixture.selectTool();
    fixture.select({ arrow });
    fixture.undo->removeAllActions();
    // The middle knot is one of the three points added above, so its exact position can be
    // pressed.
    ASSERT_EQ(arrow->hitTest({ 200, 150 }), KLDrawableObject::kHitControlPoint);

    fixture.press({ 200, 150 });
    ASSERT_TRUE(std::dynamic_pointer_cast<KLEditor>(fixture.current()));
    // Each drag arrives in a pass of the event loop of its own.
    for (const QPointF point : { QPointF(210, 170), QPointF(220, 190) }) {
        fixture.dragTo(point);
        SessionFixture::endPass();
    }
    fixture.release({ 220, 190 });
    ASSERT_TRUE(arrow->knotPointAtPoint({ 220, 190 }));
    // The knot was moved and not copied: its old place must be empty.
    EXPECT_FALSE(arrow->knotPointAtPoint({ 200, 150 }));
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();
    fixture.session->performUndo();
    // Undoing just the last drag would put the knot at (210, 170) instead.
    EXPECT_TRUE(arrow->knotPointAtPoint({ 200, 150 })) << "the whole drag is one step";
}

// Shift measures from the vertex before, at (100, 100), and not from where the drag began, at
// (200, 150).
TEST(ControlPointEditor, ShiftKeepsAVertexOfASharpLineLevelOrUprightWithTheOneBefore)
{
    struct Case
    {
        QPointF to;
        QPointF vertex;
    };
    // In the first case the pointer is 160 across and 12 up from (100, 100), so the line goes
    // level and y becomes 100. In the second it is 8 across and 90 up, so it goes upright and x
    // becomes 100.
    const Case cases[] = {
        { { 260, 112 }, { 260, 100 } },
        { { 108, 190 }, { 100, 190 } },
    };
    for (const Case &drag : cases) {
        SCOPED_TRACE(drag.to.x());
        SessionFixture fixture;
        auto line = std::make_shared<KLCorneredLine>();
        line->initSharpCorneredLineInLayer(nullptr, nullptr);
        line->setLineType(KLLineObject::kSharpCorneredLine);
        platform::BezierPath path;
        path.moveTo({ 100, 100 });
        path.lineTo({ 200, 150 });
        line->setAsCanonicalPath(path);
        fixture.place(line);
        fixture.selectTool();
        fixture.select({ line });
        ASSERT_EQ(line->hitTest({ 200, 150 }), KLDrawableObject::kHitControlPoint);

        fixture.drag({ 200, 150 }, drag.to, kShift);
        std::array<QPointF, 3> end;
        const platform::BezierPath moved = line->transformedPath();
        // The last element is the line to the dragged vertex; a line element has one point, found
        // in end[0].
        moved.elementAt(moved.elementCount() - 1, end);
        EXPECT_NEAR(end[0].x(), drag.vertex.x(), 1e-3);
        EXPECT_NEAR(end[0].y(), drag.vertex.y(), 1e-3);
    }
}

} // namespace
