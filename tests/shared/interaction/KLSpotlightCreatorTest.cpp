#include "CreatorTestSupport.h"

#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLSpotlightCreator.h"

#include "shared/annotations/KLSpotlightObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class SpotlightCreator : public ::testing::Test
{
protected:
    void activate(int type = 0)
    {
        fixture.activate(creator, { { QStringLiteral("kShapeTypeKey"), type }, { QStringLiteral("SpotlightBlurIntensity"), 6.0 }, { QStringLiteral("BackgroundColorState"), true }, { QStringLiteral("SpotlightBgColor"), QStringLiteral("0 0 0 0.5") } },
                         QStringLiteral("1014"));
    }
    template<typename T>
    QList<std::shared_ptr<T>> all() const
    {
        QList<std::shared_ptr<T>> found;
        for (const KLAnnotationObject &annotation : fixture.container->annotations())
            if (auto object = std::dynamic_pointer_cast<T>(annotation))
                found.append(object);
        return found;
    }

    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLSpotlightCreator> creator = std::make_shared<KLSpotlightCreator>();
};

TEST_F(SpotlightCreator, TheFirstHoleBringsTheBackgroundWhichItsUndoKeeps)
{
    activate();
    fixture.press({ 100, 100 });
    fixture.dragTo({ 200, 180 });
    const auto pending = std::dynamic_pointer_cast<KLSpotlightObject>(creator->pendingObject());
    ASSERT_TRUE(pending);
    EXPECT_EQ(document.document->pendingSpotlightHole(), pending) << "the document shows the hole being drawn";
    fixture.release({ 200, 180 });
    EXPECT_FALSE(document.document->pendingSpotlightHole());

    const auto holes = all<KLSpotlightObject>();
    const auto backgrounds = all<KLSpotlightBackgroundObject>();
    ASSERT_EQ(holes.size(), 1);
    ASSERT_EQ(backgrounds.size(), 1);
    EXPECT_EQ(holes.first()->size(), QSizeF(100, 80));
    EXPECT_EQ(backgrounds.first()->toolId(), KLSpotlightBackgroundObject::kToolId);
    EXPECT_EQ(backgrounds.first()->filterName(), "CIBoxBlur");
    EXPECT_EQ(backgrounds.first()->propertyValue(), 6.0);
    EXPECT_TRUE(backgrounds.first()->backgroundState());
    EXPECT_TRUE(backgrounds.first()->canvasColor());

    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(all<KLSpotlightObject>().isEmpty());
    EXPECT_EQ(all<KLSpotlightBackgroundObject>(), backgrounds);
}

TEST_F(SpotlightCreator, ADocumentWithABackgroundGetsNoSecondOne)
{
    activate();
    auto background = std::make_shared<KLSpotlightBackgroundObject>();
    background->setToolId(KLSpotlightBackgroundObject::kToolId);
    document.document->addAnnotation(background);
    fixture.drag({ 100, 100 }, { 200, 180 });
    EXPECT_EQ(all<KLSpotlightObject>().size(), 1);
    EXPECT_TRUE(all<KLSpotlightBackgroundObject>().isEmpty());
}

TEST_F(SpotlightCreator, EveryBoxKindMakesAHoleAndEscapeTakesThePendingOneAway)
{
    for (const int type : { 0, 1, 2 }) {
        SCOPED_TRACE(type);
        activate(type);
        const QPointF start(20 + 120 * type, 20);
        fixture.drag(start, start + QPointF(100, 80));
        ASSERT_EQ(all<KLSpotlightObject>().size(), type + 1);
        EXPECT_EQ(all<KLSpotlightObject>().last()->shapeType(), type);
    }
    activate();
    fixture.press({ 300, 200 });
    fixture.dragTo({ 350, 250 });
    fixture.key(KLKeyCode::kEscape);
    EXPECT_FALSE(document.document->pendingSpotlightHole());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    fixture.release({ 350, 250 });
    EXPECT_EQ(all<KLSpotlightObject>().size(), 3);
}

} // namespace
