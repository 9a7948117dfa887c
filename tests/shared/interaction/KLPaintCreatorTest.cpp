#include "CreatorTestSupport.h"

#include "shared/interaction/KLPaintCreator.h"

#include "shared/annotations/KLPaintObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class PaintCreator : public ::testing::Test
{
protected:
    void activate()
    {
        // The document's picture records on the session's undo manager, as in the editor.
        document.baseImage()->setCurrentUndoManager(fixture.undo);
        fixture.activate(creator, { { QStringLiteral("kPaintColorKey"), QStringLiteral("1 0 0 1") } },
                         QStringLiteral("1018"));
    }

    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLPaintCreator> creator = std::make_shared<KLPaintCreator>();
};

// The picture is white on its left half and black on its right: a click on
// either half fills that half alone.
TEST_F(PaintCreator, AClickFillsTheConnectedAreaOfThePictureAsOneUndoStep)
{
    struct Case
    {
        QPointF click;
        QRectF area;
    };
    for (const Case &c : { Case { { 50, 100 }, { 0, 0, 200, 300 } }, Case { { 350, 100 }, { 200, 0, 200, 300 } } }) {
        SCOPED_TRACE(c.click.x());
        activate();
        fixture.click(c.click);
        const QList<std::shared_ptr<KLDrawableObject>> fills = document.baseImage()->paintObjects();
        ASSERT_EQ(fills.size(), 1);
        const auto paint = std::dynamic_pointer_cast<KLPaintObject>(fills.first());
        ASSERT_TRUE(paint);
        EXPECT_EQ(paint->toolId(), "1018");
        EXPECT_EQ(paint->bezierPath().bounds(), c.area);
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        EXPECT_FALSE(creator->pendingObject());
        SessionFixture::endPass();
        fixture.session->performUndo();
        EXPECT_TRUE(document.baseImage()->paintObjects().isEmpty());
        SessionFixture::endPass();
    }
}

// The pixel under the pointer is the seed: a click on a line one pixel high
// fills the line, a click in the top row fills the area above the line.
TEST(PaintCreatorOnALine, TheClickedPixelRowIsTheOneFilled)
{
    QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    // The line is row 100 from the top, y 199 to 200 on the canvas.
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, 100, qRgb(0, 0, 0));
    struct Case
    {
        const char *name;
        QPointF click;
        QRectF area;
    };
    const Case cases[] = {
        { "on the line", { 50.5, 199.5 }, { 0, 199, 400, 1 } },
        { "in the top row", { 50.5, 299.5 }, { 0, 200, 400, 100 } },
        { "in the bottom row", { 50.5, 0.5 }, { 0, 0, 400, 199 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ActiveImageDocument document(picture);
        SessionFixture fixture;
        const auto creator = std::make_shared<KLPaintCreator>();
        document.baseImage()->setCurrentUndoManager(fixture.undo);
        fixture.activate(creator, { { QStringLiteral("kPaintColorKey"), QStringLiteral("1 0 0 1") } },
                         QStringLiteral("1018"));
        fixture.click(c.click);
        const QList<std::shared_ptr<KLDrawableObject>> fills = document.baseImage()->paintObjects();
        ASSERT_EQ(fills.size(), 1);
        const auto paint = std::dynamic_pointer_cast<KLPaintObject>(fills.first());
        ASSERT_TRUE(paint);
        EXPECT_EQ(paint->bezierPath().bounds(), c.area);
        SessionFixture::endPass();
    }
}

TEST_F(PaintCreator, AClickBesideThePictureFillsNothing)
{
    activate();
    fixture.click({ 600, 100 });
    EXPECT_TRUE(document.baseImage()->paintObjects().isEmpty());
    EXPECT_EQ(fixture.recorder->count(QStringLiteral("didCreateDummyObject")), 1);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

} // namespace
