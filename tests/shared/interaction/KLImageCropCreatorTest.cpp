/*
 * Exercises the crop tool from drawing its shape to changing the canvas. The shape stays among the
 * creator's own tool objects until Return or Enter applies it; then the canvas takes its rectangle
 * and a crop object enters the container. Undo takes both back. A nested session manager inside
 * the creator handles the shape and its coordinate panel.
 */
#include "CreatorTestSupport.h"

#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/interaction/KLCropEventActionToolManager.h"
#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLImageCropCreator.h"

#include "shared/annotations/KLCropShapeObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

constexpr int kReturn = 36;
constexpr int kKeypadEnter = 76;

class ImageCropCreator : public ::testing::Test
{
protected:
    ImageCropCreator()
    {
        // Applying a crop changes the canvas object, so its changes must be recorded on the same
        // undo manager that the session's undo uses.
        document.document->getCanvasObject()->setCurrentUndoManager(fixture.undo);
        fixture.session->activateTool(std::make_shared<KLEventActionTool>(QStringLiteral("1013"), creator, panel));
    }
    QRectF canvas() const { return document.document->getCanvasRect(); }

    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLImageCropCreator> creator = std::make_shared<KLImageCropCreator>();
    std::shared_ptr<TestPanel> panel = std::make_shared<TestPanel>(QVariantMap { { QStringLiteral("kShapeTypeKey"), 0 } });
};

TEST_F(ImageCropCreator, ReturnOrEnterShrinksTheCanvasToTheShapeAndUndoRestoresIt)
{
    for (const int key : { kReturn, kKeypadEnter }) {
        SCOPED_TRACE(key);
        fixture.drag({ 50, 40 }, { 250, 190 });
        ASSERT_EQ(creator->toolObjects().size(), 1);
        // The rectangle runs from (50, 40) to (250, 190), which makes it 200 by 150.
        EXPECT_EQ(creator->cropRect(), QRectF(50, 40, 200, 150));
        fixture.key(key);
        EXPECT_EQ(canvas(), QRectF(50, 40, 200, 150));
        EXPECT_TRUE(creator->toolObjects().isEmpty());
        const KLAnnotationObjects added = fixture.container->annotations();
        ASSERT_EQ(added.size(), 1);
        const auto crop = std::dynamic_pointer_cast<KLCropShapeObject>(added.first());
        ASSERT_TRUE(crop);
        // The crop object is kept in the container for undo's sake, but the user must not be able
        // to select it.
        EXPECT_FALSE(crop->isSelectable());

        SessionFixture::endPass();
        fixture.session->performUndo();
        EXPECT_EQ(canvas(), QRectF(0, 0, 400, 300));
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        // Empties the creator, so that the round for the second key starts without a shape.
        creator->removeAllAnnotations();
        SessionFixture::endPass();
    }
}

TEST_F(ImageCropCreator, ANewShapeReplacesTheOldAndTheDimmingFollowsIt)
{
    EXPECT_TRUE(creator->cropPath()->isEmpty());
    fixture.drag({ 20, 20 }, { 120, 120 });
    const KLAnnotationObject first = creator->toolObjects().value(0);
    ASSERT_TRUE(first);
    // The crop path covers what is dimmed: points outside the shape are in it and points inside
    // are not.
    EXPECT_TRUE(creator->cropPath()->containsPoint({ 200, 200 }));
    EXPECT_FALSE(creator->cropPath()->containsPoint({ 70, 70 }));

    // The press lies outside the first shape, which ends at 120; a press inside a shape would move
    // it instead of starting a new one.
    fixture.press({ 200, 150 });
    EXPECT_FALSE(creator->toolObjects().contains(first)) << "replaced as soon as the new shape starts";
    fixture.dragTo({ 300, 250 });
    // This point was inside the first shape, so the dimming must now cover it.
    EXPECT_TRUE(creator->cropPath()->containsPoint({ 70, 70 }));
    EXPECT_FALSE(creator->cropPath()->containsPoint({ 250, 200 }));
    fixture.release({ 300, 250 });
    EXPECT_EQ(creator->toolObjects().size(), 1);
}

TEST_F(ImageCropCreator, NothingIsAppliedWhileDrawingOrBelowTwoPoints)
{
    fixture.press({ 50, 50 });
    fixture.dragTo({ 150, 150 });
    fixture.key(kReturn);
    EXPECT_EQ(canvas(), QRectF(0, 0, 400, 300)) << "Return while a shape is drawn";
    fixture.release({ 150, 150 });

    struct Case
    {
        QSizeF size;
        bool applies;
    };
    // Both sides must reach 2 points: a single side of 1.5 is enough to refuse the crop, and
    // exactly 2 by 2 is accepted.
    for (const Case &c : { Case { { 1.5, 40 }, false }, Case { { 40, 1.5 }, false }, Case { { 2, 2 }, true } }) {
        SCOPED_TRACE(c.size.width());
        const KLAnnotationObject shape = creator->toolObjects().value(0);
        ASSERT_TRUE(shape);
        shape->setSize(c.size);
        EXPECT_EQ(creator->shouldEnableCrop(), c.applies);
    }
}

TEST_F(ImageCropCreator, TheCoordinatePanelShowsTheSizeWhileDrawingAndHidesWhileMoving)
{
    const auto nested = std::dynamic_pointer_cast<KLCropEventActionToolManager>(creator->toolsSessionManager());
    ASSERT_TRUE(nested);
    ASSERT_TRUE(nested->coordinatePanelBehavior());
    // This local panel hides the fixture's member of the same name; it records what the nested
    // session shows.
    auto panel = std::make_shared<RecordingPanel>();
    nested->coordinatePanelBehavior()->setCoordinatePanel(panel);

    fixture.press({ 50, 50 });
    fixture.dragTo({ 100, 80 });
    fixture.dragTo({ 150, 120 });
    ASSERT_TRUE(panel->shownAt);
    // The size follows the latest drag point: 150 - 50 by 120 - 50.
    EXPECT_EQ(panel->shown, QSizeF(100, 70));
    fixture.release({ 150, 120 });
    EXPECT_FALSE(panel->shownAt);

    // Moving the shape: no panel.
    fixture.press({ 100, 85 });
    // The press was at the centre of the drawn shape, so this drag moves it.
    fixture.dragTo({ 120, 95 });
    fixture.dragTo({ 140, 105 });
    EXPECT_FALSE(panel->shownAt);
    fixture.release({ 140, 105 });
    // The panel's behaviour must not stay paused after the move, or the next shape would be drawn
    // without its size shown.
    EXPECT_FALSE(nested->coordinatePanelBehavior()->isPaused());
}

} // namespace
