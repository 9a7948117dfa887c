/*
 * Plays whole mouse and key gestures into a session with the select tool active, then checks the
 * positions of annotations, the handler left in charge and the undo history. The recorder counts
 * the drag callbacks by name. A location is the centre of a shape, so a 40 by 40 rectangle placed
 * at (100, 100) starts at (120, 120). The tests call endPass between a gesture and the undo that
 * follows it, and between undo and redo.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationDragger.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLKeyCode.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class Dragger : public ::testing::Test
{
protected:
    Dragger() { fixture.selectTool(); }
    KLAnnotationObjects selection() const { return fixture.session->selectedAnnotations(); }

    SessionFixture fixture;
};

TEST_F(Dragger, AClickWithoutMovingEndsTheDragUnstartedAndLeavesUndoOn)
{
    const auto shape = fixture.addRectangle({ 100, 100, 40, 40 });
    fixture.click({ 120, 120 });
    EXPECT_EQ(fixture.recorder->count("willStartDrag"), 1);
    // A press without movement is closed by didTerminateDrag; didEndDrag is kept for drags that
    // really moved.
    EXPECT_EQ(fixture.recorder->count("didTerminateDrag"), 1);
    EXPECT_EQ(fixture.recorder->count("didEndDrag"), 0);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
    EXPECT_EQ(shape->location(), QPointF(120, 120));
}

TEST_F(Dragger, ADragMovesTheMovableMembersAndIsOneUndoStep)
{
    const auto first = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto second = fixture.addRectangle({ 200, 100, 40, 40 });
    const auto locked = fixture.addRectangle({ 300, 100, 40, 40 });
    locked->setLockState(true);
    fixture.select({ first, second, locked });
    // Clears what the setup may have recorded, so that the undo steps found later come from the
    // drag alone.
    fixture.undo->removeAllActions();

    // The pointer moves by (30, -20) in six steps. The second shape thus goes from (220, 120) to
    // (250, 100), while the locked one stays at (320, 120) although it is selected. didStartDrag
    // is reported once per step, hence the count of 6.
    fixture.drag({ 120, 120 }, { 150, 100 }, 0, 6);
    EXPECT_EQ(first->location(), QPointF(150, 100));
    EXPECT_EQ(second->location(), QPointF(250, 100));
    EXPECT_EQ(locked->location(), QPointF(320, 120));
    EXPECT_EQ(fixture.recorder->count("didStartDrag"), 6);
    EXPECT_EQ(fixture.recorder->count("didEndDrag"), 1);
    SessionFixture::endPass();

    fixture.session->performUndo();
    EXPECT_EQ(first->location(), QPointF(120, 120));
    EXPECT_EQ(second->location(), QPointF(220, 120));
    // Nothing is left after a single undo, so the six steps were recorded as one.
    EXPECT_FALSE(fixture.session->shouldEnableUndo());
    SessionFixture::endPass();
    fixture.session->performRedo();
    EXPECT_EQ(first->location(), QPointF(150, 100));
}

TEST_F(Dragger, AnOptionDragMovesCopiesAndLeavesTheOriginals)
{
    const auto free = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto locked = fixture.addRectangle({ 200, 100, 40, 40 });
    locked->setLockState(true);
    fixture.select({ free, locked });
    SessionFixture::endPass();

    fixture.drag({ 120, 120 }, { 120, 200 }, kOption);
    // Two originals and one copy: the locked member is not duplicated, and it also leaves the
    // selection.
    ASSERT_EQ(fixture.container->annotations().size(), 3);
    const KLAnnotationObject copy = fixture.container->annotations().last();
    EXPECT_EQ(selection(), KLAnnotationObjects({ copy }));
    EXPECT_EQ(copy->location(), QPointF(120, 200));
    EXPECT_EQ(free->location(), QPointF(120, 120));
    EXPECT_FALSE(free->selectionState());
    EXPECT_FALSE(locked->selectionState());
    SessionFixture::endPass();

    fixture.session->performUndo();
    EXPECT_EQ(fixture.container->annotations(), KLAnnotationObjects({ free, locked }));
}

TEST_F(Dragger, OptionPressedAfterTheFirstDragMakesNoCopy)
{
    const auto shape = fixture.addRectangle({ 100, 100, 40, 40 });
    fixture.press({ 120, 120 });
    fixture.dragTo({ 125, 120 });
    // Whether to copy is settled by the first drag step, which came without Option. The flag on
    // this later step is ignored and the original goes on moving.
    fixture.dragTo({ 130, 120 }, kOption);
    fixture.release({ 130, 120 }, kOption);
    EXPECT_EQ(fixture.container->annotations(), KLAnnotationObjects({ shape }));
    EXPECT_EQ(shape->location(), QPointF(130, 120));
}

TEST_F(Dragger, ArrowKeysNudgeByOneOrTenPointsAndEscapeEndsANudgeUnmoved)
{
    const auto shape = fixture.addRectangle({ 100, 100, 40, 40 });
    fixture.select({ shape });
    struct Nudge
    {
        int key;
        quint64 flags;
        // Positive y is up: the up arrow adds 1 to y, and Shift makes the step ten points.
        QPointF offset;
    };
    const Nudge nudges[] = {
        { KLKeyCode::kRightArrow, 0, { 1, 0 } },
        { KLKeyCode::kRightArrow, kShift, { 10, 0 } },
        { KLKeyCode::kLeftArrow, 0, { -1, 0 } },
        { KLKeyCode::kUpArrow, 0, { 0, 1 } },
        { KLKeyCode::kDownArrow, kShift, { 0, -10 } },
    };
    for (const Nudge &nudge : nudges) {
        SCOPED_TRACE(nudge.key);
        const QPointF before = shape->location();
        fixture.key(nudge.key, nudge.flags);
        EXPECT_EQ(shape->location(), before + nudge.offset);
        EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
        SessionFixture::endPass();
    }
    fixture.session->performUndo();
    // The five nudges lead from (120, 120) to (130, 111). Undo takes back just the last one, (0,
    // -10), which gives (130, 121).
    EXPECT_EQ(shape->location(), QPointF(130, 121)) << "each key step is a step of its own";

    // Only the key-down is sent, so the nudge is still open when Escape arrives. Escape ends it
    // and keeps the point already moved.
    fixture.keyDown(KLKeyCode::kRightArrow);
    const QPointF nudged = shape->location();
    fixture.session->keyDown(SessionFixture::keyEvent(EventType::KeyDown, KLKeyCode::kEscape));
    EXPECT_EQ(shape->location(), nudged);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
}

} // namespace
