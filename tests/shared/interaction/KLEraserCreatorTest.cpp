/*
 * Drives the eraser tool with simulated pointer and key input and checks the strokes it leaves on
 * the document's base image. A stroke is the image's pending eraser path while the button is down
 * and joins its eraser paths on release, unless Escape drops it first. The fixture's activation
 * has to run before any input, since it also joins the image to the session's undo manager.
 */
#include "CreatorTestSupport.h"

#include "shared/interaction/KLEraserCreator.h"
#include "shared/interaction/KLKeyCode.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class EraserCreator : public ::testing::Test
{
protected:
    void activate()
    {
        // The document's picture records on the session's undo manager, as in the editor.
        document.baseImage()->setCurrentUndoManager(fixture.undo);
        fixture.activate(creator, { { QStringLiteral("kStrokeWidthKey"), 10 } }, QStringLiteral("1017"));
    }
    KLImageObject &base() const { return *document.baseImage(); }

    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLEraserCreator> creator = std::make_shared<KLEraserCreator>();
};

TEST_F(EraserCreator, TheDocumentShowsTheStrokeWhileItIsDrawnAndEachStrokeIsOneUndoStep)
{
    activate();
    ASSERT_TRUE(document.baseImage());
    fixture.press({ 50, 50 });
    fixture.dragTo({ 100, 50 });
    EXPECT_TRUE(document.document->isEraserActive());
    ASSERT_TRUE(base().pendingEraserPath());
    EXPECT_EQ(base().pendingEraserPath()->lineWidth(), 10.0);
    fixture.release({ 150, 50 });
    EXPECT_FALSE(base().pendingEraserPath());
    EXPECT_EQ(base().eraserPaths().size(), 1);
    // Ends the pass between the strokes; the undo steps counted below depend on this separation.
    SessionFixture::endPass();
    fixture.drag({ 50, 200 }, { 150, 200 });
    EXPECT_EQ(base().eraserPaths().size(), 2);
    EXPECT_TRUE(document.document->isDocumentAnnotated());

    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_EQ(base().eraserPaths().size(), 1) << "one stroke per undo step";
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(base().eraserPaths().isEmpty());

    fixture.session->cleanupActiveTool();
    EXPECT_FALSE(document.document->isEraserActive()) << "leaving the tool";
}

TEST_F(EraserCreator, EscapeForgetsTheStrokeInProgress)
{
    activate();
    fixture.press({ 50, 50 });
    fixture.dragTo({ 100, 80 });
    fixture.key(KLKeyCode::kEscape);
    EXPECT_FALSE(base().pendingEraserPath());
    // The button is still down after Escape, so its later release must not commit the dropped
    // stroke.
    fixture.release({ 120, 80 });
    EXPECT_TRUE(base().eraserPaths().isEmpty());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

// The stroke in progress rubs the picture out on screen before it ends.
TEST_F(EraserCreator, TheStrokeInProgressIsDrawnErased)
{
    activate();
    fixture.press({ 50, 150 });
    fixture.dragTo({ 100, 150 });
    const QImage drawn = document.document->documentImageOfType(KLImageDocument::kOutputDrawing);
    // Stroke points count y from the bottom and image rows from the top, hence the subtraction.
    // The stroke runs from x 50 to 100, so x 75 is its middle.
    EXPECT_LT(qAlpha(drawn.pixel(75, drawn.height() - 150)), 16);
    // This pixel is 50 points away from a stroke only 10 wide, so it must stay opaque.
    EXPECT_EQ(qAlpha(drawn.pixel(75, drawn.height() - 100)), 255);
    fixture.release({ 100, 150 });
}

} // namespace
