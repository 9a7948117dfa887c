/*
 * Drags the right-hand knob of a selected text box and checks that the font size scales with the
 * width. The fixture places and selects the text, since the press on a knob counts on that
 * selection. The press puts the resizer on top of the handler stack, each move resizes the text
 * from its current width, and the release brings the selection handler back.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLTextResizer.h"

#include "shared/annotations/KLTextObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// A selected text box 100 × 40 centred on (200, 200), in 20-point type; the
// press lands on its right-hand resize knob.
class TextResizer : public ::testing::Test
{
protected:
    TextResizer()
    {
        text->initWithLayer(nullptr, nullptr);
        text->moveToLocation({ 200, 200 });
        text->setSize({ 100, 40 });
        text->textAttributes().setFontSize(20);
        fixture.place(text);
        fixture.selectTool();
        fixture.select({ text });
    }
    QPointF rightKnob() const
    {
        for (qint64 handle = 1; handle <= 128; handle *= 2)
            if (text->knobPoint(handle) == QPointF(250, 200))
                return text->knobPoint(handle);
        // Records the failure without stopping the test; the point returned is then (0, 0).
        ADD_FAILURE() << "no knob on the right-hand edge";
        return {};
    }

    SessionFixture fixture;
    std::shared_ptr<KLTextObject> text = std::make_shared<KLTextObject>();
};

TEST_F(TextResizer, TheFontFollowsTheWidthStepByStepWithinItsRange)
{
    const QPointF knob = rightKnob();
    ASSERT_EQ(text->hitTest(knob), KLTextObject::kHitTextResizeKnob);
    fixture.press(knob);
    ASSERT_TRUE(std::dynamic_pointer_cast<KLTextResizer>(fixture.current()));

    struct Step
    {
        qreal x;
        qreal width;
        qreal fontSize;
    };
    // 100 → 150 wide scales 20 to 30; 150 → 50 would give 10; 50 → 25 would
    // give 5 and 25 → 1000 would give 400: resized, the font kept.
    for (const Step &step : { Step { 300, 150, 30 }, Step { 200, 50, 10 }, Step { 175, 25, 10 },
                              Step { 1150, 1000, 10 } }) {
        SCOPED_TRACE(step.x);
        // The left edge stays at 150, so the width is x − 150: 300 gives 150 and 1150 gives 1000.
        fixture.dragTo({ step.x, 200 });
        EXPECT_DOUBLE_EQ(text->size().width(), step.width);
        EXPECT_DOUBLE_EQ(text->fontSize(), step.fontSize);
    }
    fixture.release({ 1150, 200 });
    EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
    SessionFixture::endPass();

    // One undo goes back over all four moves to the size before the press.
    fixture.session->performUndo();
    EXPECT_EQ(text->size(), QSizeF(100, 40)) << "the resize is one undo step";
}

TEST_F(TextResizer, ALockedTextBoxIsSelectedButNotResized)
{
    // The press on the knob must still leave the text selected, although neither its size nor its
    // font may change.
    text->setLockState(true);
    const QPointF knob = rightKnob();
    fixture.drag(knob, knob + QPointF(50, 0));
    EXPECT_EQ(text->size(), QSizeF(100, 40));
    EXPECT_EQ(text->fontSize(), 20);
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ text }));
}

} // namespace
