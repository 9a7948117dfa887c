#include "CreatorTestSupport.h"

#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLMarqueeCreator.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class MarqueeCreator : public ::testing::Test
{
protected:
    MarqueeCreator()
    {
        document.baseImage()->setCurrentUndoManager(fixture.undo);
        fixture.session->activateTool(std::make_shared<KLEventActionTool>(QStringLiteral("1012"), creator, panel));
    }
    KLImageObject &base() const { return *document.baseImage(); }

    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLMarqueeCreator> creator = std::make_shared<KLMarqueeCreator>();
    std::shared_ptr<TestPanel> panel = std::make_shared<TestPanel>(QVariantMap { { QStringLiteral("kShapeTypeKey"), 0 } });
};

TEST_F(MarqueeCreator, ANewOutlineReplacesTheSelectedArea)
{
    EXPECT_FALSE(creator->isAreaSelected());
    fixture.drag({ 20, 20 }, { 120, 100 });
    ASSERT_TRUE(creator->isAreaSelected());
    const KLAnnotationObject first = creator->toolObjects().first();
    fixture.drag({ 200, 150 }, { 300, 250 });
    ASSERT_EQ(creator->toolObjects().size(), 1);
    EXPECT_NE(creator->toolObjects().first(), first);
    EXPECT_EQ(creator->toolObjects().first()->transformedPath().bounds(), QRectF(200, 150, 100, 100));
}

TEST_F(MarqueeCreator, DeleteLeavesTheAreaOutOfTheBasePictureAsOneUndoStep)
{
    for (const int key : { KLKeyCode::kDelete, KLKeyCode::kForwardDelete }) {
        SCOPED_TRACE(key);
        fixture.drag({ 20, 20 }, { 120, 100 });
        SessionFixture::endPass();
        fixture.key(key);
        ASSERT_EQ(base().maskPaths().size(), 1);
        EXPECT_FALSE(creator->isAreaSelected());
        SessionFixture::endPass();
        fixture.session->performUndo();
        EXPECT_TRUE(base().maskPaths().isEmpty());
        EXPECT_TRUE(creator->isAreaSelected()) << "the outline comes back with the area";
        fixture.key(key);
        SessionFixture::endPass();
        fixture.session->performUndo();
        fixture.session->performUndo();
        EXPECT_FALSE(creator->isAreaSelected());
    }
    fixture.key(KLKeyCode::kDelete);
    EXPECT_TRUE(base().maskPaths().isEmpty()) << "nothing selected, nothing deleted";
}

TEST_F(MarqueeCreator, DraggingTheAreaDropsACopyOfItsPixelsAsOneUndoStep)
{
    fixture.drag({ 150, 100 }, { 250, 200 });
    SessionFixture::endPass();
    fixture.drag({ 200, 150 }, { 300, 180 });
    const KLAnnotationObjects added = fixture.container->annotations();
    ASSERT_EQ(added.size(), 1);
    const auto copy = std::dynamic_pointer_cast<KLImageObject>(added.first());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->imageName().left(10), "Image_Part");
    EXPECT_EQ(copy->location(), QPointF(300, 180));
    EXPECT_EQ(copy->size(), QSizeF(100, 100));
    EXPECT_TRUE(creator->toolObjects().isEmpty());
    EXPECT_TRUE(base().maskPaths().isEmpty()) << "the base picture stays as it was";
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

} // namespace
