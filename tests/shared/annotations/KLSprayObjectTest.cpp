/*
 * Checks the spray particle in four areas: its size arithmetic, the XML round trip, the refusal of
 * path-like picture names, and drawing. The reading tests build their input with sprayDocument,
 * pass it through readAnnotations and cast the first result to the concrete class. Picture name
 * and picture go together: a refused name leaves both empty, while the rectangle still loads.
 * Drawing runs under a GraphicsContext::Scope, which makes the bitmap the current context that
 * drawInRect paints into.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLSprayObject.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::readAnnotations;
using annotationtest::writeAnnotations;

// The attributes stand in the order the writer uses, because the round trip compares the whole
// document byte for byte. The picture name is escaped, so one with markup characters still gives
// well-formed XML.
QByteArray sprayDocument(const QString &imageName)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer>"
                           "<Annotation ClassName=\"KLSprayObject\" ToolId=\"\"><AnnotationProperty "
                           "kSprayTypeKey=\"2\" kSprayNozzleSizeKey=\"20.000000\" kSprayFlowRateKey=\"12.000000\" "
                           "kSpraySpreadRateKey=\"3.500000\" kSprayOpacityKey=\"0.500000\" "
                           "kSprayColorKey=\"0 0.5 1 1\" SprayRect=\"{{10, 20}, {18, 18}}\" SprayImageName=\"")
            + imageName.toHtmlEscaped() + QStringLiteral("\"/></Annotation></AnnotationContainer>"))
        .toUtf8();
}

TEST(KLSprayObject, AParticleIsTheNozzleSizeLessUpToThirtyPercent)
{
    // Each reduction step takes a tenth of the nozzle size off and the fraction is dropped: a
    // nozzle of 5 gives 5, then 4.5 as 4, then 4, then 3.5 as 3.
    struct Case
    {
        double nozzle;
        int sizes[4];
    };
    for (const Case &c : { Case { 20, { 20, 18, 16, 14 } }, Case { 5, { 5, 4, 4, 3 } } }) {
        for (int reduction = 0; reduction < 4; ++reduction)
            EXPECT_EQ(KLSprayObject::particleSize(c.nozzle, reduction), c.sizes[reduction]) << c.nozzle;
    }
    KLSprayObject spray;
    spray.setProperties({ { kSprayNozzleSizeKey, 20 }, { kSprayFlowRateKey, 10 } });
    EXPECT_EQ(spray.flowRate(), 3);
    // The size may differ from call to call, so twenty placements are held against the four
    // allowed widths. A width of 18 at (100, 50) gives the rectangle (91, 41, 18, 18).
    for (int placed = 0; placed < 20; ++placed) {
        spray.spray(QStringLiteral("Checker"), { 100, 50 });
        const QRectF rect = spray.imageRect();
        EXPECT_EQ(rect.center(), QPointF(100, 50));
        EXPECT_EQ(rect.width(), rect.height());
        EXPECT_TRUE(rect.width() == 20 || rect.width() == 18 || rect.width() == 16 || rect.width() == 14);
    }
    EXPECT_FALSE(spray.sprayImage().isNull());
}

TEST(KLSprayObject, IsWrittenAndReadWithItsFlowRateKept)
{
    const QByteArray document = sprayDocument(QStringLiteral("Checker"));
    // On an empty list value(0) gives a null pointer, so the assertion below stops the test both
    // when nothing was read and when the object has another class.
    const auto spray = std::dynamic_pointer_cast<KLSprayObject>(readAnnotations(document).value(0));
    ASSERT_TRUE(spray);
    EXPECT_EQ(spray->sprayType(), 2);
    EXPECT_EQ(spray->nozzleSize(), 20);
    // The stored 12 comes back unchanged, whereas the 10 given through setProperties in the test
    // above ends as 3: the two ways in treat the flow rate differently.
    EXPECT_EQ(spray->flowRate(), 12);
    EXPECT_EQ(spray->spreadRate(), 3.5);
    EXPECT_EQ(spray->sprayOpacity(), 0.5);
    EXPECT_EQ(spray->sprayColor(), (platform::Color { 0, 0.5, 1, 1 }));
    EXPECT_EQ(spray->imageRect(), QRectF(10, 20, 18, 18));
    EXPECT_EQ(spray->sprayImageName(), QStringLiteral("Checker"));
    EXPECT_FALSE(spray->sprayImage().isNull());
    // The point is the exact centre of the rectangle, (10 + 9, 20 + 9), so a miss here means that
    // particles take no hits at all, not that the point lay outside.
    EXPECT_EQ(spray->hitTest({ 19, 29 }), KLDrawableObject::kHitNone);
    EXPECT_FALSE(spray->isSelectable());
    // Written again it is the same, also after a second round.
    EXPECT_EQ(writeAnnotations({ spray }).trimmed(), document);
}

// Names that would lead out of the resource folder never reach the file
// system: the particle keeps no name and no picture.
TEST(KLSprayObject, HostilePictureNamesAreRefused)
{
    for (const QString &name : { QStringLiteral("../Resources/Checker"), QStringLiteral("/etc/passwd"),
                                 QStringLiteral(".."), QStringLiteral("a/b"), QString(QStringLiteral("Checker") + QChar(0) + QStringLiteral("x")) }) {
        SCOPED_TRACE(name.toStdString());
        // XML cannot carry a NUL character, so that name is tried only through spray() below.
        if (!name.contains(QChar(0))) {
            const auto spray = std::dynamic_pointer_cast<KLSprayObject>(readAnnotations(sprayDocument(name)).value(0));
            ASSERT_TRUE(spray);
            EXPECT_TRUE(spray->sprayImageName().isEmpty());
            EXPECT_TRUE(spray->sprayImage().isNull());
            EXPECT_EQ(spray->imageRect(), QRectF(10, 20, 18, 18));
        }
        KLSprayObject placed;
        placed.spray(name, { 5, 5 });
        EXPECT_TRUE(placed.sprayImage().isNull());
        EXPECT_TRUE(placed.sprayImageName().isEmpty());
    }
}

TEST(KLSprayObject, DrawsItsPictureAtItsOpacityAndNothingWithoutOne)
{
    KLSprayObject spray;
    spray.setSprayImage([] {
        QImage red(4, 4, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        return red;
    }());
    spray.setImageRect({ 10, 10, 20, 20 });
    spray.setSprayOpacity(0.5);
    spray.setSprayColor(platform::Color { 0, 1, 0, 1 });
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(40, 40);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        platform::GraphicsContext::current()->setFillColor(1, 1, 1, 1);
        platform::GraphicsContext::current()->fillRect({ 0, 0, 40, 40 });
        // The rectangle passed in is empty, yet the picture must appear: its place comes from
        // imageRect.
        spray.drawInRect({});
        // A particle without a picture covers the whole bitmap, so anything it painted would spoil
        // the white pixel checked at (5, 5).
        KLSprayObject empty;
        empty.setImageRect({ 0, 0, 40, 40 });
        empty.drawInRect({});
    }
    const QImage drawn = bitmap->makeImage();
    const QColor middle = annotationtest::colourAt(drawn, 20, 20);
    // Red at half opacity over white keeps red at 255 and leaves green and blue at 255 × 0.5 =
    // 127.5. The green spray colour set above must not tint the picture.
    EXPECT_EQ(middle.red(), 255);
    EXPECT_NEAR(middle.green(), 128, 2);
    EXPECT_NEAR(middle.blue(), 128, 2);
    EXPECT_EQ(annotationtest::colourAt(drawn, 5, 5), QColor(Qt::white));
}

} // namespace
