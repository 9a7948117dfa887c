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

TEST_F(PaintCreator, AClickBesideThePictureFillsNothing)
{
    activate();
    fixture.click({ 600, 100 });
    EXPECT_TRUE(document.baseImage()->paintObjects().isEmpty());
    EXPECT_EQ(fixture.recorder->count(QStringLiteral("didCreateDummyObject")), 1);
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

} // namespace
