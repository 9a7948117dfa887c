/*
 * Drags the resize and rotation knobs of a selected rectangle and checks its geometry, the undo
 * history and the handler left in charge. The fixture starts every test from a 40 by 40 square
 * centred on (120, 120), selected and with an empty undo history. Knobs are addressed by part
 * code, and the shape itself is asked where a knob and its opposite lie, so no corner positions
 * are written down here.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationResizer.h"
#include "shared/interaction/KLAnnotationRotator.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLKeyCode.h"

#include <QtMath>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// The eight handles: the corners 1, 4, 16, 64 and the edges 2, 8, 32, 128.
const qint64 kHandles[] = { 1, 2, 4, 8, 16, 32, 64, 128 };

bool isCorner(qint64 handle)
{
    return handle == 1 || handle == 4 || handle == 16 || handle == 64;
}

// Gives the sign of the direction away from the centre on one axis: 140 against 120 gives 1, 100
// gives -1. Exactly 120 gives 0, which keeps an edge knob from being pulled along its side.
qreal outward(qreal value, qreal centre)
{
    return value > centre ? 1.0 : value < centre ? -1.0
                                                 : 0.0;
}

class Resizer : public ::testing::Test
{
protected:
    Resizer()
    {
        shape = fixture.addRectangle({ 100, 100, 40, 40 });
        fixture.selectTool();
        fixture.select({ shape });
        // Comes last, so that neither adding nor selecting the shape leaves an undo step behind.
        fixture.undo->removeAllActions();
    }

    SessionFixture fixture;
    std::shared_ptr<KLShapeObject> shape;
};

TEST_F(Resizer, EveryHandleResizesAgainstItsOppositeAndUndoesInOneStep)
{
    for (const qint64 handle : kHandles) {
        SCOPED_TRACE(handle);
        const QPointF grabbed = shape->knobPoint(handle);
        const qint64 anchor = shape->partcodeOppositeKnob(handle);
        const QPointF anchored = shape->knobPoint(anchor);
        // A corner at (140, 140) would be pulled by (20, 10). An edge knob at (140, 120) would get
        // (20, 0) and a sideways part of (0, 7), which must leave no trace in the result.
        const QPointF offset(20 * outward(grabbed.x(), 120), 10 * outward(grabbed.y(), 120));
        // Edges move along their axis only, whatever the pointer does across.
        const QPointF across = isCorner(handle) ? QPointF() : QPointF(offset.y() == 0 ? 0 : 7, offset.x() == 0 ? 0 : 7);

        fixture.drag(grabbed, grabbed + offset + across);
        EXPECT_EQ(shape->knobPoint(anchor), anchored);
        EXPECT_EQ(shape->knobPoint(handle), grabbed + offset);
        EXPECT_TRUE(shape->selectionState());
        // One call per handle, because the recorder is emptied at the end of each round.
        EXPECT_EQ(fixture.recorder->count("didEndResize"), 1);
        SessionFixture::endPass();

        fixture.session->performUndo();
        // The same shape serves all eight handles, so a full return to the square is also the
        // starting condition of the next round.
        EXPECT_EQ(shape->size(), QSizeF(40, 40));
        EXPECT_EQ(shape->location(), QPointF(120, 120));
        EXPECT_FALSE(fixture.session->shouldEnableUndo());
        fixture.undo->removeAllActions();
        fixture.recorder->calls.clear();
    }
}

TEST_F(Resizer, ShiftKeepsTheAspectRatioFromEveryCorner)
{
    for (const qint64 handle : { qint64(1), qint64(4), qint64(16), qint64(64) }) {
        SCOPED_TRACE(handle);
        const QPointF grabbed = shape->knobPoint(handle);
        const QPointF anchored = shape->knobPoint(shape->partcodeOppositeKnob(handle));
        // The pull is uneven on purpose: without Shift the square would become 70 by 46.
        const QPointF offset(30 * outward(grabbed.x(), 120), 6 * outward(grabbed.y(), 120));
        fixture.drag(grabbed, grabbed + offset, kShift);
        EXPECT_NEAR(std::abs(shape->size().width()), std::abs(shape->size().height()), 1.0);
        // Rules out a pass by a shape that merely kept its size, since an unchanged square has
        // equal sides too.
        EXPECT_GT(std::abs(shape->size().width()), 40.0);
        EXPECT_EQ(shape->knobPoint(shape->partcodeOppositeKnob(handle)), anchored);
        SessionFixture::endPass();
        fixture.session->performUndo();
        fixture.undo->removeAllActions();
    }
}

TEST_F(Resizer, ShiftKeepsTheRatioOfARotatedRectangleAlongItsDiagonal)
{
    shape->setSize({ 60, 30 });
    shape->rotateByAngle(30);
    fixture.undo->removeAllActions();
    const QPointF grabbed = shape->knobPoint(64);
    const QPointF centre = shape->location();
    // The pull runs half the centre-to-corner distance outward and then 12 points off the
    // diagonal. Shift has to absorb that deviation to hold the ratio at 60 to 30, or 2.
    fixture.drag(grabbed, grabbed + (grabbed - centre) * 0.5 + QPointF(0, 12), kShift);
    EXPECT_NEAR(shape->size().width() / shape->size().height(), 2.0, 0.05);
    EXPECT_NEAR(shape->angle(), 30.0, 1e-9);

    // The knob is asked for again because the first drag moved it.
    fixture.drag(shape->knobPoint(64), shape->knobPoint(64) + QPointF(0, 12));
    EXPECT_GT(std::abs(shape->size().width() / shape->size().height() - 2.0), 0.05) << "free without Shift";
}

TEST_F(Resizer, EscapeEndsTheResizeAtOnceAndUndoStaysOn)
{
    const QPointF grabbed = shape->knobPoint(64);
    fixture.press(grabbed);
    fixture.dragTo(grabbed + QPointF(10, 10));
    // Undo is off while the resize runs, so whichever way the resize ends has to switch it on
    // again.
    EXPECT_FALSE(fixture.undo->isUndoEnabled());
    fixture.key(KLKeyCode::kEscape);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    EXPECT_TRUE(shape->selectionState());
    const QSizeF size = shape->size();
    // The button comes up 20 points further out, after Escape has ended the resize, so this
    // release must not change the size.
    fixture.release(grabbed + QPointF(30, 30));
    EXPECT_EQ(shape->size(), size);
    SessionFixture::endPass();
    fixture.session->performUndo();
    // The part resized before Escape stays in place but can still be undone.
    EXPECT_EQ(shape->size(), QSizeF(40, 40));
}

TEST_F(Resizer, ARotateKnobTurnsTheShapeSoThatTheKnobFollowsAndUndoesInOneStep)
{
    // hitTest takes only a point, so the Command state has to be set beforehand for the knob to
    // count as a rotation knob.
    fixture.flags(kCommand);
    const QPointF knob = shape->knobPoint(64);
    ASSERT_EQ(shape->hitTest(knob), KLDrawableObject::kHitRotationKnob);
    fixture.press(knob, kCommand);
    ASSERT_TRUE(std::dynamic_pointer_cast<KLAnnotationRotator>(fixture.current()));
    EXPECT_FALSE(shape->selectionState()) << "knobs hide while turning";
    const QPointF centre = shape->location();
    // Same distance from the centre as the knob, but straight above it. For a corner at (140, 140)
    // that is about (120, 148.3), an eighth of a turn, hence the 45 degrees expected.
    const QPointF turned = centre + QPointF(0, std::hypot(knob.x() - centre.x(), knob.y() - centre.y()));
    fixture.dragTo((knob + turned) / 2, kCommand);
    fixture.dragTo(turned, kCommand);
    fixture.release(turned, kCommand);
    EXPECT_NEAR(shape->angle(), 45.0, 1.0);
    EXPECT_TRUE(shape->selectionState());
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_EQ(shape->angle(), 0.0);

    fixture.click(shape->knobPoint(64), kCommand);
    EXPECT_EQ(shape->angle(), 0.0) << "a click turns nothing";
}

} // namespace
