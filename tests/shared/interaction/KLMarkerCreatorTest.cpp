/*
 * Draws freehand and rectangular markers and checks their geometry, undo steps and ways of ending.
 * Without Shift, the release finishes the marker and adds it to the container. A freehand release
 * with Shift keeps the stroke pending, further clicks then add straight segments, and letting go
 * of the left Shift key finishes it. Undo is disabled while such a stroke is pending and must be
 * enabled again however it ends.
 */
#include "CreatorTestSupport.h"

#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLMarkerCreator.h"

#include "shared/annotations/KLMarkerObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// The modifier flags alone do not tell the two Shift keys apart, so the creator has to go by the
// key code.
constexpr int kLeftShift = 56;
constexpr int kRightShift = 60;

class MarkerCreator : public ::testing::Test
{
protected:
    void activate(int type)
    {
        fixture.activate(creator, { { QStringLiteral("kShapeTypeKey"), type }, { QStringLiteral("kStrokeWidthKey"), 12.0 }, { QStringLiteral("kStrokeColorKey"), QStringLiteral("1 1 0 1") } });
    }
    std::shared_ptr<KLMarkerObject> added() const { return lastAdded<KLMarkerObject>(fixture); }
    // Sends a modifier change; flags of 0 mean that the key was released.
    void shiftKey(int keyCode, quint64 flags) const
    {
        fixture.session->flagsChanged(SessionFixture::keyEvent(EventType::FlagsChanged, keyCode, flags));
    }
    // Undoes and redoes the last step. The marker is back in the container afterwards, so a caller
    // that loops has to remove it.
    void expectOneUndoStep(const std::shared_ptr<KLMarkerObject> &marker)
    {
        SessionFixture::endPass();
        fixture.session->performUndo();
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        SessionFixture::endPass();
        fixture.session->performRedo();
        EXPECT_EQ(added(), marker);
    }

    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLMarkerCreator> creator = std::make_shared<KLMarkerCreator>();
};

TEST_F(MarkerCreator, AFreehandStrokeIsAddedAsOneUndoStep)
{
    activate(KLMarkerObject::kFreehand);
    fixture.drag({ 100, 100 }, { 200, 160 }, 0, 8);
    const auto marker = added();
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->isFreehand());
    EXPECT_EQ(marker->toolId(), "1001");
    EXPECT_EQ(marker->strokeWidth(), 12.0);
    EXPECT_EQ(marker->layer(), fixture.document->annotationLayer);
    EXPECT_EQ(marker->currentUndoManager(), fixture.undo);
    // These are the bounds of the stroke's centre line. They run from 100 to 200, without the 6
    // points that a width of 12 adds on either side.
    const QRectF centre = marker->transformedPath().bounds();
    EXPECT_NEAR(centre.left(), 100, 1.0);
    EXPECT_NEAR(centre.right(), 200, 1.0);
    EXPECT_FALSE(creator->pendingObject());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    expectOneUndoStep(marker);
}

TEST_F(MarkerCreator, ARectangleFollowsTheDragAndShiftKeepsItSquare)
{
    struct Case
    {
        quint64 flags;
        QPointF to;
        QSizeF size;
        QPointF location;
    };
    // The location is the rectangle's centre. With Shift the shorter distance sets both sides and
    // each keeps its sign: a drag to (40, 70) covers -60 and -30, giving a size of -30 by -30
    // centred at 100 - 15 = 85.
    for (const Case &c : { Case { 0, { 160, 140 }, { 60, 40 }, { 130, 120 } },
                           Case { kShift, { 160, 140 }, { 40, 40 }, { 120, 120 } },
                           Case { kShift, { 40, 70 }, { -30, -30 }, { 85, 85 } } }) {
        SCOPED_TRACE(c.to.x());
        activate(KLMarkerObject::kRectangle);
        fixture.drag({ 100, 100 }, c.to, c.flags);
        const auto marker = added();
        ASSERT_TRUE(marker);
        EXPECT_FALSE(marker->isFreehand());
        EXPECT_EQ(marker->size(), c.size);
        EXPECT_EQ(marker->location(), c.location);
        expectOneUndoStep(marker);
        fixture.container->removeObject(marker);
    }
}

TEST_F(MarkerCreator, AClickOfEitherKindMakesNothing)
{
    for (const int type : { 0, 1 }) {
        SCOPED_TRACE(type);
        activate(type);
        fixture.click({ 100, 100 });
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        // The recorder counts across both rounds, so the total is 1 after type 0 and 2 after type
        // 1.
        EXPECT_EQ(fixture.recorder->count(QStringLiteral("didCreateDummyObject")), type + 1);
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
    }
}

TEST_F(MarkerCreator, ShiftClicksChainStraightSegmentsUntilTheLeftShiftKeyIsReleased)
{
    activate(KLMarkerObject::kFreehand);
    fixture.drag({ 100, 100 }, { 150, 100 }, kShift);
    EXPECT_TRUE(creator->pendingObject()) << "a release with Shift keeps the stroke";
    // Undo has to stay off while the stroke waits for its next segment.
    EXPECT_FALSE(fixture.undo->isUndoEnabled());
    fixture.click({ 150, 200 }, kShift);
    fixture.click({ 250, 200 }, kShift);
    shiftKey(kRightShift, 0);
    EXPECT_TRUE(creator->pendingObject()) << "only the left Shift key ends the stroke";
    shiftKey(kLeftShift, 0);
    const auto marker = added();
    ASSERT_TRUE(marker);
    // Smoothing would bend the straight segments between the clicks.
    EXPECT_FALSE(marker->shouldSmoothenPath());
    const QRectF centre = marker->transformedPath().bounds();
    // The furthest clicks were at y 200 and x 250, so both clicked segments must be part of the
    // stroke.
    EXPECT_NEAR(centre.bottom(), 200, 1.0);
    EXPECT_NEAR(centre.right(), 250, 1.0);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    expectOneUndoStep(marker);
}

TEST_F(MarkerCreator, AShiftDragKeepsToTheRowOrColumnItFirstTakes)
{
    activate(KLMarkerObject::kFreehand);
    fixture.press({ 100, 100 });
    // The first Shift drag rises 40 and runs 10, so the stroke takes the column at x 110.
    fixture.dragTo({ 110, 140 }, kShift);
    // This drag runs further than it rises, but the direction is already fixed and x stays at 110.
    fixture.dragTo({ 160, 180 }, kShift);
    // Released without Shift, so the stroke ends here instead of waiting for more segments.
    fixture.release({ 160, 180 });
    const auto marker = added();
    ASSERT_TRUE(marker);
    EXPECT_NEAR(marker->transformedPath().bounds().right(), 110, 1.0) << "the run is vertical";
}

TEST_F(MarkerCreator, EscapeDropsTheStrokeAndUndoStaysOn)
{
    for (const int type : { 0, 1 }) {
        SCOPED_TRACE(type);
        activate(type);
        fixture.press({ 100, 100 });
        fixture.dragTo({ 150, 150 });
        fixture.key(KLKeyCode::kEscape);
        EXPECT_FALSE(creator->pendingObject());
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        // The release that follows Escape must not bring the dropped marker back.
        fixture.release({ 150, 150 });
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
    }
    // Shows that undo really records after the dropped strokes: the centre moves from (15, 15) to
    // (20, 20) and one undo returns it.
    const auto shape = fixture.addRectangle({ 10, 10, 10, 10 });
    shape->moveBy({ 5, 5 });
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_EQ(shape->location(), QPointF(15, 15));
}

TEST(MarkerCreatorRun, IsVerticalOnlyWhenTheRiseExceedsTheRun)
{
    struct Case
    {
        QPointF second;
        bool vertical;
    };
    // The distances are compared without their signs, so (-10, -11) is vertical, and an equal rise
    // and run counts as horizontal.
    for (const Case &c : { Case { { 10, 11 }, true }, Case { { 11, 10 }, false }, Case { { 10, 10 }, false },
                           Case { { -10, -11 }, true } })
        EXPECT_EQ(KLMarkerCreator::shouldMoveVertically({ 0, 0 }, c.second), c.vertical) << c.second.x();
}

} // namespace
