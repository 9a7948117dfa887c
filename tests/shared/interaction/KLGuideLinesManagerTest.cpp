/*
 * Checks how smart guides snap a dragged selection, how they hold a resize and how wide they are
 * drawn. Most tests call the guide manager directly with the other annotations and the moving
 * ones; the last runs whole resize gestures through a session. The manager is one shared instance
 * whose lines and zoom outlast a test, so both are reset around the fixture's tests.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLGuideLinesManager.h"
#include "shared/interaction/KLGuidelines.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// A session that asks for smart guides.
class GuidedSession : public KLAnnotationToolSessionManager
{
public:
    bool shouldSupportGuidelines() const override { return true; }
};

class GuideLines : public ::testing::Test
{
protected:
    // The destructor clears as well, because tests that do not use this fixture share the same
    // manager.
    GuideLines() { manager.cleanAllLines(); }
    ~GuideLines() override
    {
        manager.cleanAllLines();
        manager.setZoomFactor(1.0);
    }

    // The other annotations as a document has them: its canvas first.
    KLAnnotationObjects others(const KLAnnotationObject &other) const { return { canvas, other }; }

    SessionFixture fixture;
    KLGuideLinesManager &manager = KLGuideLinesManager::sharedInstance();
    // Declared after the session fixture because its initialiser adds the canvas through it.
    std::shared_ptr<KLCanvasObject> canvas = fixture.addCanvas({ 0, 0, 1000, 800 });
};

TEST_F(GuideLines, ADraggedSelectionSnapsOntoACentreLessThanAPointAboveIt)
{
    // Spans x 100 to 140, so its centre lies at 120.
    const auto other = fixture.addRectangle({ 100, 300, 40, 40 });
    struct Case
    {
        qreal centreX;
        bool snaps;
    };
    // Both centres are 0.4 away from 120, but only the one below it snaps. At 119.6 the
    // selection's edges are 104.6 and 134.6, too far from 100 and 140 to be what snaps.
    for (const Case &row : { Case { 119.6, true }, Case { 120.4, false } }) {
        SCOPED_TRACE(row.centreX);
        const auto moving = fixture.addRectangle({ row.centreX - 15, 100, 30, 30 });
        const bool found = manager.createGuidelinesForType(KLGuideLinesManager::kDragHandlerType, others(other),
                                                           { moving }, QRectF());
        EXPECT_EQ(found, row.snaps);
        EXPECT_EQ(moving->location().x(), row.snaps ? 120.0 : row.centreX);
    }
}

TEST_F(GuideLines, ACanvasGuideOfAPassKeepsTheVerticalAnnotationGuidesOut)
{
    // The annotation's centre would snap too, 0.4 above the selection's.
    const auto other = fixture.addRectangle({ 480.8, 300, 40, 40 });
    // The selection's centre is 485.4 + 15 = 500.4, the other annotation's is 500.8 and the
    // canvas's is 500.
    const auto moving = fixture.addRectangle({ 485.4, 100, 30, 30 });
    EXPECT_TRUE(manager.createGuidelinesForType(KLGuideLinesManager::kDragHandlerType, others(other), { moving },
                                                canvas->getCanvasRect()));
    // The selection goes back by 0.4 to the canvas centre instead of on by 0.4 to the
    // annotation's.
    EXPECT_EQ(moving->location().x(), 500.0);
    for (const KLGuidelines &guide : manager.guidelinesArray()) {
        SCOPED_TRACE(guide.lineType());
        EXPECT_FALSE(guide.lineType() == KLGuidelines::kCentreX || guide.lineType() == KLGuidelines::kMinX
                     || guide.lineType() == KLGuidelines::kMaxX);
    }
}

TEST_F(GuideLines, DuringAResizeAGuideMetAtTheFirstDragIsIgnoredAfterwards)
{
    const auto other = fixture.addRectangle({ 100, 300, 40, 40 });
    const auto resized = fixture.addRectangle({ 100, 100, 40, 40 });
    // Both rectangles span x 100 to 140, so their vertical guides meet from the start. Met during
    // the first drag, they are remembered and stay ignored in the next call.
    manager.isFirstResizeDrag(true);
    EXPECT_FALSE(manager.createGuidelinesForType(0, others(other), { resized }, QRectF()));
    manager.isFirstResizeDrag(false);
    EXPECT_FALSE(manager.createGuidelinesForType(0, others(other), { resized }, QRectF()));

    // Clearing the lines also forgets the ignored guides, so the same geometry is now reported.
    manager.cleanAllLines();
    EXPECT_TRUE(manager.createGuidelinesForType(0, others(other), { resized }, QRectF()));
    EXPECT_EQ(resized->location(), QPointF(120, 120)) << "a resize is not moved";
}

TEST_F(GuideLines, AreOnePixelWideAtEveryZoomAboveActualSize)
{
    // Each pair is a zoom and its line width. Above 1 the width is 1 / zoom, so 2.0 gives 0.5; at
    // 1 and below it stays 1.
    const std::pair<qreal, qreal> widths[] = { { 2.0, 0.5 }, { 1.0, 1.0 }, { 0.5, 1.0 } };
    for (const auto &[zoom, width] : widths) {
        SCOPED_TRACE(zoom);
        manager.setZoomFactor(zoom);
        manager.addGuidelineForType(KLGuidelines::kMinX, QRectF(0, 0, 10, 10), QPointF(0, 0));
        EXPECT_EQ(manager.guidelinesArray().back().lineWidth(), width);
    }
}

TEST(GuidedResize, ASnapHoldsTheFollowingSmallMovesAndASessionWithoutGuidesIsNeverHeld)
{
    for (const bool guided : { true, false }) {
        SCOPED_TRACE(guided);
        SessionFixture fixture(guided ? std::make_shared<GuidedSession>() : std::make_shared<KLAnnotationToolSessionManager>());
        KLGuideLinesManager::sharedInstance().cleanAllLines();
        fixture.addCanvas({ 0, 0, 1000, 800 });
        fixture.addRectangle({ 100, 300, 40, 40 });
        const auto resized = fixture.addRectangle({ 40, 100, 40, 40 });
        fixture.selectTool();
        fixture.select({ resized });
        const auto rightEdge = [&] { return resized->transformedPath().bounds().right(); };
        // Grabs the middle of the right edge: the rectangle spans x 40 to 80 and y 100 to 140.
        fixture.press({ 80, 120 });
        // Stops short of the guide at 140, because a guide already met at the first drag would be
        // ignored afterwards.
        fixture.dragTo({ 137, 120 });
        // The right edges meet: the guide holds the size for four small moves.
        fixture.dragTo({ 140, 120 });
        for (const qreal x : { 141, 142, 143, 144 }) {
            fixture.dragTo({ x, 120 });
            EXPECT_EQ(rightEdge(), guided ? 140.0 : x);
        }
        // The fifth point past the guide breaks the hold, and the edge jumps from 140 straight to
        // the pointer.
        fixture.dragTo({ 145, 120 });
        EXPECT_EQ(rightEdge(), 145.0);
        fixture.release({ 145, 120 });
        EXPECT_TRUE(KLGuideLinesManager::sharedInstance().guidelinesArray().empty());
    }
}

} // namespace
