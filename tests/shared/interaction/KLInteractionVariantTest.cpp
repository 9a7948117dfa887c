/*
 * Runs the same two gestures in the main application and in the helper, and checks which handler
 * follows the press. The main application gets the editor on a shape's knob and the rubber band on
 * empty canvas; the helper gets neither. Both end in the selection handler.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationRubberbanSelector.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLEditor.h"
#include "shared/interaction/KLInteractionVariant.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// The helper's capture sessions run the same classes, with follow-up
// handlers for selection modes 0 to 4 only.
TEST(HelperVariant, HasNoControlPointEditorAndNoRubberBand)
{
    struct Case
    {
        KLInteractionVariant::Program program;
        bool follows;
    };
    for (const Case &row : { Case { KLInteractionVariant::Program::MainApplication, true },
                             Case { KLInteractionVariant::Program::Helper, false } }) {
        SCOPED_TRACE(row.follows);
        // The program is set before the session fixture is built, so the whole session runs under
        // it.
        KLInteractionVariant::setProgram(row.program);
        SessionFixture fixture;
        const auto shape = fixture.addRoundedRectangle({ 150, 170, 100, 60 });
        fixture.selectTool();
        fixture.select({ shape });
        fixture.press(shape->knobPoint(KLShapeObject::kCornerRadiusKnob));
        EXPECT_EQ(bool(std::dynamic_pointer_cast<KLEditor>(fixture.current())), row.follows);
        fixture.release(shape->knobPoint(KLShapeObject::kCornerRadiusKnob));

        // A point well away from the shape, which ends at x 250 and y 230.
        fixture.press({ 600, 600 });
        EXPECT_EQ(bool(std::dynamic_pointer_cast<KLAnnotationRubberbanSelector>(fixture.current())), row.follows);
        fixture.release({ 600, 600 });
        EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
    }
    // The program is static state, so it is put back for the tests that run later in the process.
    KLInteractionVariant::setProgram(KLInteractionVariant::Program::MainApplication);
}

} // namespace
