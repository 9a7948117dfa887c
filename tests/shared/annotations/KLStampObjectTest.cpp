/*
 * Checks the stamp object: the table from kind to artwork, the default size, drawing, the XML
 * round trip and the refusal of unknown artwork names. The kind number and the artwork name are
 * stored side by side and kept apart after loading, so changing one leaves the other as it was.
 * The reading tests go from stampDocument through readAnnotations to a cast, and the drawing test
 * then counts and samples pixels of a bitmap. A stamp whose artwork name is refused still exists,
 * with its size but without a template.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLStampObject.h"
#include "shared/svg/CSVGTemplate.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::colourAt;
using annotationtest::readAnnotations;
using annotationtest::writeAnnotations;

// Builds a document with one stamp of 200 × 54 centred on (150, 100) and turned by 30°. The pixel
// positions in the drawing test are worked out from these numbers, so changing them here means
// recomputing those.
QByteArray stampDocument(const QString &templateName)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer>"
                           "<Annotation ClassName=\"KLStampObject\" ToolId=\"1007\"><AnnotationProperty "
                           "Shape_Location=\"{150, 100}\" Shape_Size=\"{200, 54}\" Shape_RotationAngle=\"30\" "
                           "LockState=\"0\" kStampTypeKey=\"2\" kStampColorKey=\"0 0 1 1\" StampTemplateName=\"")
            + templateName.toHtmlEscaped()
            + QStringLiteral("\"><BezierPath kElementCount=\"5\"><kPathElements kElementType=\"0\" "
                             "kPoint1=\"{-0.5, -0.5}\"/><kPathElements kElementType=\"1\" kPoint1=\"{0.5, -0.5}\"/>"
                             "<kPathElements kElementType=\"1\" kPoint1=\"{0.5, 0.5}\"/><kPathElements "
                             "kElementType=\"1\" kPoint1=\"{-0.5, 0.5}\"/><kPathElements kElementType=\"3\"/>"
                             "</BezierPath></AnnotationProperty></Annotation></AnnotationContainer>"))
        .toUtf8();
}

TEST(KLStampObject, EveryKindHasItsArtworkAndSize)
{
    // For each kind the table, the list of known names and the artwork itself must agree, down to
    // the size: baseSize has to equal the size the loaded template reports.
    for (qint64 type = 0; type < 18; ++type) {
        const KLStampObject::Artwork artwork = KLStampObject::artworkForType(type);
        SCOPED_TRACE(artwork.name.toStdString());
        EXPECT_TRUE(KLStampObject::isKnownTemplateName(artwork.name));
        const std::unique_ptr<CSVGTemplate> artworkTemplate = KLStampObject::templateNamed(artwork.name);
        ASSERT_TRUE(artworkTemplate);
        EXPECT_EQ(artworkTemplate->size(), artwork.baseSize);
    }
    // Numbers outside the table fall back to "ok", which is also the artwork of kind 7 itself.
    for (const qint64 type : { 7, 42, -1 })
        EXPECT_EQ(KLStampObject::artworkForType(type).name, QStringLiteral("ok"));
    // The size follows the width of the canvas: from 1000 to 3000 it triples, 200 × 54 becoming
    // 600 × 162, although the height grows only 2.5 times. Kind 7 gets the same height of 54 with
    // a narrower width, as its artwork has other proportions.
    EXPECT_EQ(KLStampObject::defaultSizeForType(2, { 3000, 2000 }), QSizeF(600, 162));
    EXPECT_EQ(KLStampObject::defaultSizeForType(2, { 1000, 800 }), QSizeF(200, 54));
    EXPECT_EQ(KLStampObject::defaultSizeForType(7, { 1000, 800 }), QSizeF(68, 54));
}

// Drawn in its colour and turned with the object: the box's centre holds
// the word's colour or the background, its corners beyond the turned frame
// stay clear, and the frame shows at the box's turned edge.
TEST(KLStampObject, DrawsItsArtworkRecolouredAndTurned)
{
    const auto stamp = std::dynamic_pointer_cast<KLStampObject>(readAnnotations(stampDocument(QStringLiteral("Confidential"))).value(0));
    ASSERT_TRUE(stamp);
    ASSERT_TRUE(stamp->stampTemplate());
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(300, 200);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        stamp->drawInRect({});
    }
    QImage drawn = bitmap->makeImage();
    // Wholly clear pixels are left out. The rest count as blue when close to the stamp's colour
    // and as other when they are not, which takes in the blended pixels along edges.
    int blue = 0;
    int other = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            (pixel.blue() > 200 && pixel.red() < 60 ? blue : other) += 1;
        }
    EXPECT_GT(blue, 1500);
    EXPECT_LT(other, blue / 2);
    // The frame's lower left corner lies at (−98, −25) from the centre;
    // turned by 30° it lies at (−72.4, −70.6), and a point a unit inside both
    // of its edges is blue, while the unturned corner stays clear.
    const QColor corner = colourAt(drawn, 150 - 72.4 + 0.37, 100 - 70.6 + 1.37);
    // The offsets 0.37 and 1.37 are one unit inward along both turned edges: cos 30° − sin 30° =
    // 0.366 and sin 30° + cos 30° = 1.366.
    EXPECT_GT(corner.alpha(), 200);
    EXPECT_EQ(corner.blue(), 255);
    EXPECT_EQ(corner.red(), 0);
    // Turned back by 30°, this point lies at about (−96, 27.7) from the centre, just past the
    // box's half height of 27. Ink here would mean the artwork was drawn without its rotation.
    EXPECT_EQ(colourAt(drawn, 150 - 97, 100 - 24).alpha(), 0);

    stamp->setFillColor(platform::Color { 1, 0.5, 0, 1 });
    {
        // A fresh bitmap is needed, since the blue drawing would otherwise remain under the orange
        // one.
        std::unique_ptr<platform::BitmapContext> again = annotationtest::bitmap(300, 200);
        const platform::GraphicsContext::Scope scope(*again);
        stamp->drawInRect({});
        drawn = again->makeImage();
    }
    // Only an exact match counts, so blended edge pixels drop out. The 0.5 of the fill colour
    // becomes 127.5, rounded to 128.
    int orange = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            orange += drawn.pixelColor(x, y) == QColor(255, 128, 0) ? 1 : 0;
    EXPECT_GT(orange, 1000);
}

TEST(KLStampObject, ReadsAndWritesItsElement)
{
    const QByteArray document = stampDocument(QStringLiteral("Confidential"));
    const auto stamp = std::dynamic_pointer_cast<KLStampObject>(readAnnotations(document).value(0));
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->stampType(), 2);
    EXPECT_EQ(stamp->templateName(), QStringLiteral("Confidential"));
    EXPECT_EQ(stamp->fillColor(), (platform::Color { 0, 0, 1, 1 }));
    EXPECT_EQ(stamp->angle(), 30);
    EXPECT_EQ(stamp->size(), QSizeF(200, 54));
    const QByteArray written = writeAnnotations({ stamp });
    // The output is not compared with the input document as a whole. Its three stamp attributes
    // are checked as one run, and then a second read and write must reproduce the first output
    // byte for byte.
    EXPECT_TRUE(written.contains("kStampTypeKey=\"2\" kStampColorKey=\"0 0 1 1\" StampTemplateName=\"Confidential\""));
    EXPECT_EQ(writeAnnotations(readAnnotations(written)), written);

    // A new kind through its key path is saved; the artwork stays.
    stamp->setValueForKey(QStringLiteral("stampType"), 5);
    const QByteArray changed = writeAnnotations({ stamp });
    EXPECT_TRUE(changed.contains("kStampTypeKey=\"5\""));
    EXPECT_TRUE(changed.contains("StampTemplateName=\"Confidential\""));

    // The copy is taken after the kind became 5, so it must carry kind 5 together with the
    // "Confidential" artwork. A copy that looked its artwork up again by kind would fail here.
    const auto copy = std::dynamic_pointer_cast<KLStampObject>(stamp->copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->templateName(), QStringLiteral("Confidential"));
    EXPECT_TRUE(copy->stampTemplate());
    EXPECT_EQ(copy->fillColor(), (platform::Color { 0, 0, 1, 1 }));
    EXPECT_EQ(copy->stampType(), 5);
}

// Only the eighteen artwork names are taken from a document: anything else
// leaves the stamp without artwork and never reaches the file system.
TEST(KLStampObject, HostileArtworkNamesAreRefused)
{
    // Plain words that are not among the eighteen names are refused in the same way as paths, so
    // the check is on the whole name and not on suspicious characters.
    for (const QString &name : { QStringLiteral("../../../../etc/passwd"), QStringLiteral("/tmp/x"),
                                 QStringLiteral("Approved/../../x"), QStringLiteral("approved"), QStringLiteral("Info"),
                                 QStringLiteral("") }) {
        SCOPED_TRACE(name.toStdString());
        const auto stamp = std::dynamic_pointer_cast<KLStampObject>(readAnnotations(stampDocument(name)).value(0));
        ASSERT_TRUE(stamp);
        EXPECT_TRUE(stamp->templateName().isEmpty());
        EXPECT_FALSE(stamp->stampTemplate());
        EXPECT_EQ(stamp->size(), QSizeF(200, 54));
        EXPECT_TRUE(writeAnnotations({ stamp }).contains("StampTemplateName=\"\""));
        // The lookup refuses the name by itself too, without relying on the check made while
        // reading a document.
        EXPECT_FALSE(KLStampObject::templateNamed(name));
    }
}

} // namespace
