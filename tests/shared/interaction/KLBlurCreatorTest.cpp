/*
 * Drives the blur creator with mouse and key input and checks the blur it adds, its preview during
 * the drag and the ways a drag ends without a blur. The fixture activates the creator with a
 * panel's settings and feeds it input. A finished blur is then read from the container, an
 * unfinished one from pendingObject.
 */
#include "CreatorTestSupport.h"

#include "shared/interaction/KLBlurCreator.h"
#include "shared/interaction/KLKeyCode.h"

#include "shared/annotations/KLBlur.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class BlurCreator : public ::testing::Test
{
protected:
    // Kind and intensity reach the creator through the panel's properties; the action id given
    // here comes back as the added blur's toolId.
    void activate(int type)
    {
        fixture.activate(creator, { { QStringLiteral("kBlurTypeKey"), type }, { QStringLiteral("kBlurIntensityKey"), 7.5 } },
                         QStringLiteral("1016"));
    }
    std::shared_ptr<KLBlur> added() const { return lastAdded<KLBlur>(fixture); }

    // Declared first, so it is built before the session fixture and destroyed after it.
    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLBlurCreator> creator = std::make_shared<KLBlurCreator>();
};

TEST_F(BlurCreator, EveryKindIsDraggedOutAsOneUndoStep)
{
    for (const int type : { KLBlur::kBoxBlur, KLBlur::kGaussianBlur, KLBlur::kMotionBlur, KLBlur::kPixellate }) {
        SCOPED_TRACE(type);
        activate(type);
        fixture.drag({ 150, 100 }, { 250, 160 });
        const auto blur = added();
        ASSERT_TRUE(blur);
        EXPECT_EQ(blur->blurType(), type);
        EXPECT_EQ(blur->blurIntensity(), 7.5);
        EXPECT_EQ(blur->toolId(), "1016");
        // The drag's corners give the size, 250 - 150 by 160 - 100, and the location is the middle
        // of that box: (150 + 250) / 2 = 200 and (100 + 160) / 2 = 130.
        EXPECT_EQ(blur->size(), QSizeF(100, 60));
        EXPECT_EQ(blur->location(), QPointF(200, 130));
        EXPECT_TRUE(blur->sourceImage().isNull()) << "the document draws an added blur";
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        SessionFixture::endPass();
        fixture.session->performUndo();
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        SessionFixture::endPass();
    }
}

// The pending blur hides what it covers from the first drag: drawn as the
// view draws the creation, the black and white edge under it is blurred.
TEST_F(BlurCreator, ThePendingBlurBlursThePictureWhileItIsDragged)
{
    activate(KLBlur::kBoxBlur);
    fixture.press({ 150, 100 });
    fixture.dragTo({ 250, 200 });
    const auto blur = std::dynamic_pointer_cast<KLBlur>(creator->pendingObject());
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->sourceImage().size(), QSize(400, 300));
    fixture.document->annotationLayer->lockFocus();
    creator->drawPendingObject();
    fixture.document->annotationLayer->unlockFocus();
    const QImage drawn = fixture.document->annotationLayer->image();
    bool greyAtTheEdge = false;
    for (int row = 0; row < drawn.height(); ++row) {
        // Column 200 is midway in the drag from 150 to 250. Full alpha leaves out pixels nothing
        // opaque was drawn on, and a lightness from 21 to 234 leaves out plain black and white, so
        // one grey pixel in the column is enough.
        const QColor edge = drawn.pixelColor(200, row);
        greyAtTheEdge |= edge.alpha() == 255 && edge.lightness() > 20 && edge.lightness() < 235;
    }
    EXPECT_TRUE(greyAtTheEdge);
    fixture.release({ 250, 200 });
}

TEST_F(BlurCreator, AClickOrEscapeAddsNothingAndUndoStaysOn)
{
    activate(KLBlur::kGaussianBlur);
    fixture.click({ 100, 100 });
    EXPECT_EQ(fixture.recorder->count(QStringLiteral("didCreateDummyObject")), 1);
    fixture.press({ 100, 100 });
    fixture.dragTo({ 150, 150 });
    // Escape comes while the button is still down, so the release further on must not add the blur
    // after all.
    fixture.key(KLKeyCode::kEscape);
    EXPECT_FALSE(creator->pendingObject());
    // Nothing was added, so this tells that undo registration is on, not that a step is waiting.
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    fixture.release({ 150, 150 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

} // namespace
