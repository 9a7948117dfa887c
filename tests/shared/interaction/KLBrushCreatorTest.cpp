/*
 * Draws brush strokes through a session and checks what ends up in the document, what undo and
 * redo do to it, and which input leaves no stroke behind. Settings travel from the panel's
 * properties to the creator and on to the finished stroke, which the tests read back from the
 * container.
 */
#include "CreatorTestSupport.h"

#include "shared/interaction/KLBrushCreator.h"
#include "shared/interaction/KLKeyCode.h"

#include "shared/annotations/KLBrushObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class BrushCreator : public ::testing::Test
{
protected:
    std::shared_ptr<TestPanel> activate()
    {
        auto panel = fixture.activate(creator, { { QStringLiteral("kSolidColorKey"), QStringLiteral("0 0 1 1") }, { QStringLiteral("kStrokeWidthKey"), 8.0 }, { QStringLiteral("kShadowKey"), true } },
                                      QStringLiteral("1006"));
        return panel;
    }
    std::shared_ptr<KLBrushObject> added() const { return lastAdded<KLBrushObject>(fixture); }

    // Built before the session fixture and, as members go in reverse, destroyed after it.
    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLBrushCreator> creator = std::make_shared<KLBrushCreator>();
};

TEST_F(BrushCreator, AStrokeTakesThePanelsSettingsAndIsOneUndoStep)
{
    activate();
    fixture.drag({ 100, 100 }, { 220, 180 }, 0, 10);
    const auto brush = added();
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->toolId(), "1006");
    EXPECT_EQ(brush->strokeWidth(), 8.0);
    EXPECT_TRUE(brush->shadowCheck());
    // A brush has no fill setting among the panel's properties above; its fill follows the stroke
    // colour.
    EXPECT_EQ(brush->fillColor(), brush->strokeColor());
    EXPECT_EQ(brush->layer(), fixture.document->annotationLayer);
    // The path's bounds leave out the stroke's width: with half of 8 points added the edge would
    // be near 224, outside the tolerance of 1.
    EXPECT_NEAR(brush->transformedPath().bounds().right(), 220, 1.0);
    EXPECT_FALSE(creator->pendingObject());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    SessionFixture::endPass();
    fixture.session->performRedo();
    // Redo brings back the very same object, as the pointers are compared and not the settings.
    EXPECT_EQ(added(), brush);
}

TEST_F(BrushCreator, NothingIsAddedForAClickOrWithoutADocument)
{
    activate();
    fixture.click({ 100, 100 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    KLEngine::sharedEngine().setActiveDocument(nullptr);
    // The tool is activated anew after the document is gone, so the second half starts without one
    // from the outset.
    activate();
    fixture.drag({ 100, 100 }, { 200, 200 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    // One for the click and one for the drag without a document: both report an empty creation.
    EXPECT_EQ(fixture.recorder->count(QStringLiteral("didCreateDummyObject")), 2);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

TEST_F(BrushCreator, EscapeDropsTheStrokeAndTheSpaceBarDoesNotMoveIt)
{
    activate();
    fixture.press({ 100, 100 });
    fixture.dragTo({ 150, 150 });
    // The space bar is pressed in the middle of the stroke, when a handler for moving the shape
    // could take over; the brush creator has to stay the current one.
    fixture.keyDown(KLKeyCode::kSpace);
    EXPECT_EQ(fixture.current(), creator) << "no space dragger";
    fixture.keyUp(KLKeyCode::kSpace);
    fixture.key(KLKeyCode::kEscape);
    EXPECT_FALSE(creator->pendingObject());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    fixture.release({ 150, 150 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

} // namespace
