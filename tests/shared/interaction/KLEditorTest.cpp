#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLEditor.h"

#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLSmoothArrow.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

TEST(ControlPointEditor, DragsTheCornerRadiusKnobOfARoundedRectangleAsOneUndoStep)
{
    SessionFixture fixture;
    const auto shape = fixture.addRoundedRectangle({ 150, 170, 100, 60 });
    fixture.selectTool();
    fixture.select({ shape });
    fixture.undo->removeAllActions();
    const qreal radius = shape->cornerRadius();
    const QPointF knob = shape->knobPoint(KLShapeObject::kCornerRadiusKnob);
    ASSERT_EQ(shape->hitTest(knob), KLDrawableObject::kHitControlPoint);

    fixture.press(knob);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLEditor>(fixture.current()));
    EXPECT_TRUE(fixture.session->isSelectionTriggeredMode());
    fixture.dragTo(knob - QPointF(10, 0));
    fixture.dragTo(knob - QPointF(20, 0));
    fixture.release(knob - QPointF(20, 0));
    EXPECT_NE(shape->cornerRadius(), radius);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_EQ(shape->cornerRadius(), radius);
    EXPECT_FALSE(fixture.session->shouldEnableUndo());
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
    EXPECT_FALSE(arrow->knotPointAtPoint({ 200, 150 }));
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(arrow->knotPointAtPoint({ 200, 150 })) << "the whole drag is one step";
}

TEST(ControlPointEditor, ShiftKeepsAVertexOfASharpLineLevelOrUprightWithTheOneBefore)
{
    struct Case {
        QPointF to;
        QPointF vertex;
    };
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
        moved.elementAt(moved.elementCount() - 1, end);
        EXPECT_NEAR(end[0].x(), drag.vertex.x(), 1e-3);
        EXPECT_NEAR(end[0].y(), drag.vertex.y(), 1e-3);
    }
}

} // namespace
