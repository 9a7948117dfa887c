#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLEditor.h"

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

} // namespace
