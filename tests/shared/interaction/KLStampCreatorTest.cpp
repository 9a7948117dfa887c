/*
 * Drives the stamp creator through a session: panel values go in with the activation, a click
 * places the stamp, and the container and undo state are read back. The first test needs an image
 * document in place for the whole loop, while the second has none and expects the same click to
 * add nothing.
 */
#include "CreatorTestSupport.h"

#include "shared/interaction/KLStampCreator.h"

#include "shared/annotations/KLStampObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

TEST(StampCreator, AClickPlacesATurnedStampOfThePanelsKindAsOneUndoStep)
{
    QImage picture(1000, 800, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    ActiveImageDocument document(picture);
    SessionFixture fixture;
    auto creator = std::make_shared<KLStampCreator>();
    for (const qint64 type : { 0, 5, 17 }) {
        SCOPED_TRACE(type);
        fixture.activate(creator, { { QStringLiteral("kStampTypeKey"), type }, { QStringLiteral("kSolidColorKey"), QStringLiteral("1 0 0 1") } },
                         QStringLiteral("1015"));
        fixture.click({ 300, 200 });
        const auto stamp = lastAdded<KLStampObject>(fixture);
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->stampType(), type);
        EXPECT_EQ(stamp->templateName(), KLStampObject::artworkForType(type).name);
        EXPECT_TRUE(stamp->stampTemplate());
        // The default size takes in the picture's 1000 × 800 as well as the type, so both must
        // match what the creator saw.
        EXPECT_EQ(stamp->size(), KLStampObject::defaultSizeForType(type, { 1000, 800 }));
        EXPECT_EQ(stamp->location(), QPointF(300, 200));
        EXPECT_EQ(stamp->angle(), 30.0);
        EXPECT_EQ(stamp->toolId(), "1015");
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        SessionFixture::endPass();
        fixture.session->performUndo();
        // The container must be empty again here, since the next type reuses the same fixture and
        // creator.
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        SessionFixture::endPass();
    }
}

TEST(StampCreator, NoStampWithoutADocument)
{
    SessionFixture fixture;
    auto creator = std::make_shared<KLStampCreator>();
    fixture.activate(creator, { { QStringLiteral("kStampTypeKey"), 1 } });
    fixture.click({ 300, 200 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    // True although nothing was added: this flag does not tell whether there is a step to undo.
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

} // namespace
