#include "SVGTestSupport.h"

#include "shared/svg/CSVGTemplate.h"

#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using svgtest::draw;
using svgtest::fixture;
using svgtest::largestDifference;
using svgtest::near;

namespace {

// An artwork 20 × 10 with a red left half and a blue right half.
const QByteArray kHalves = R"svg(<svg width="20" height="10">
    <rect width="10" height="10" fill="red"/><rect x="10" width="10" height="10" fill="blue"/></svg>)svg";

// The image drawn shape by shape: a pixmap is no destination whose pixels
// the image keeps and places again.
QImage drawShapeByShape(const CSVGImage &image, const QSize &pixels, const QRectF &rect)
{
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    {
        platform::GraphicsContext context(&pixmap);
        const platform::GraphicsContext::Scope scope(context);
        image.drawInRect(rect);
    }
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(CSVGImage, NoImageForWhatCannotBeRead)
{
    QTemporaryDir folder;
    EXPECT_FALSE(CSVGImage::imageWithContentsOfFile(folder.filePath("missing.svg")));
    EXPECT_FALSE(CSVGImage::imageWithContentsOfFile(fixture("malformed-xml.svg")));
    EXPECT_FALSE(CSVGImage::imageWithContentsOfFile(fixture("malformed-viewbox.svg")));
    EXPECT_FALSE(CSVGImage::imageWithDocument(nullptr));
    EXPECT_FALSE(CSVGImage::imageWithDocument(svgtest::parse("<html/>")));
    EXPECT_FALSE(CSVGTemplate::templateWithDocument(svgtest::parse(
        R"svg(<svg><rect stroke="rgb(1,2" width="1" height="1"/></svg>)svg")));
    EXPECT_FALSE(CSVGImage::imageWithDocument(svgtest::parse(
        R"svg(<svg><rect transform="rotate" width="1" height="1"/></svg>)svg")));
}

TEST(CSVGImage, AnIdentifierThatNamesNothingDrawsNothingAtTheRootSize)
{
    const auto image = CSVGImage::imageWithContentsOfFile(fixture("shapes.svg"), "nothing");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSizeF(100, 40));
    EXPECT_EQ(svgtest::inkBounds(draw(*image, QSize(100, 40))), QRect());
}

TEST(CSVGImage, TheChosenElementDrawsWithoutItsOwnTransformAndStyle)
{
    const auto document = CSVGDocument::documentWithContentsOfFile(fixture("callout.svg")).value();
    // "body" is translated by (10, 0); its image is not.
    const auto body = CSVGImage::imageWithDocument(document, "body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->size(), QSizeF(100, 100));
    EXPECT_EQ(svgtest::inkBounds(draw(*body, QSize(100, 100))), QRect(0, 0, 60, 20));
    // A fill set on the chosen group itself does not reach its children.
    const auto group = CSVGImage::imageWithDocument(
        svgtest::parse(R"svg(<svg width="10" height="10"><g id="g" fill="red" opacity="0.5">
            <rect width="10" height="10"/></g></svg>)svg"),
        "g");
    EXPECT_TRUE(near(draw(*group, QSize(10, 10)).pixelColor(5, 5), Qt::black));
}

TEST(CSVGImage, StretchesAndTurnsIntoTheRectangle)
{
    const auto image = CSVGImage::imageWithDocument(svgtest::parse(kHalves));
    // Twice as wide: each half 20 wide, the height unchanged.
    const QImage wide = draw(*image, QSize(40, 10));
    EXPECT_TRUE(near(wide.pixelColor(19, 5), Qt::red));
    EXPECT_TRUE(near(wide.pixelColor(21, 5), Qt::blue));
    // Into a part of the bitmap, measured from its bottom-left corner.
    const QImage placed = draw(*image, QSize(40, 40), QRectF(10, 0, 20, 10));
    EXPECT_EQ(svgtest::inkBounds(placed), QRect(10, 30, 20, 10));

    // A quarter turn counter-clockwise about the centre of a 20 × 20 square:
    // the red half, left before, lies at the bottom.
    image->setRotationAngle(90);
    const QImage turned = draw(*image, QSize(20, 20));
    EXPECT_TRUE(near(turned.pixelColor(10, 15), Qt::red));
    EXPECT_TRUE(near(turned.pixelColor(10, 5), Qt::blue));
}

TEST(CSVGImage, DrawsFromTheRecordingOnly)
{
    const auto document = svgtest::parse(kHalves);
    const auto image = CSVGImage::imageWithDocument(document);
    const QImage before = draw(*image, QSize(20, 10));
    document->rootElement()->removeAllChildren();
    EXPECT_EQ(draw(*image, QSize(20, 10)), before);
    EXPECT_TRUE(near(before.pixelColor(5, 5), Qt::red));
    EXPECT_EQ(CSVGImage::imageWithDocument(document)->renderer().rootRenderObject().renderObjects().size(), 0u);
}

TEST(CSVGImage, KeptPixelsLookLikeTheShapesDrawnOneByOne)
{
    const auto image = CSVGImage::imageWithContentsOfFile(fixture("shapes.svg"));
    ASSERT_TRUE(image);
    image->setRotationAngle(30);
    const QRectF rect(3.25, 5.5, 90, 36);
    const QImage expected = drawShapeByShape(*image, QSize(120, 60), rect);
    ASSERT_NE(svgtest::inkBounds(expected), QRect());

    auto bitmap = platform::BitmapContext::create(QSize(120, 60), platform::BitmapFormat::PremultipliedARGB32);
    const platform::GraphicsContext::Scope scope(*bitmap);
    // Drawn straight in, then into pixels that are kept and placed.
    for (int draw = 0; draw < 2; ++draw) {
        bitmap->clearRect(QRectF(0, 0, 120, 60));
        image->drawInRect(rect);
        EXPECT_LE(largestDifference(bitmap->makeImage(), expected), 2) << draw;
    }

    // Placed again two pixels further right, from the pixels already kept.
    bitmap->clearRect(QRectF(0, 0, 120, 60));
    image->drawInRect(rect.translated(2, 0));
    EXPECT_LE(largestDifference(bitmap->makeImage(),
                                drawShapeByShape(*image, QSize(120, 60), rect.translated(2, 0))),
              2);
}

TEST(CSVGImage, KeptPixelsLookLikeTheShapesDrawnOneByOneWhenAShapeIsBeyondAllBounds)
{
    // One shape far larger than any device, one that overflows the range of
    // numbers, and one whose transform does.
    for (const QByteArray &beyond : { QByteArray(R"svg(<rect width="1e30" height="5"/>)svg"),
                                      QByteArray(R"svg(<rect width="1e39" height="5"/>)svg"),
                                      QByteArray(R"svg(<rect transform="scale(1e39)" width="1" height="1"/>)svg") }) {
        SCOPED_TRACE(beyond.toStdString());
        const auto image = CSVGImage::imageWithDocument(svgtest::parse(
            R"svg(<svg width="20" height="20">)svg" + beyond
            + R"svg(<rect x="10" y="10" width="10" height="10" fill="red"/></svg>)svg"));
        ASSERT_TRUE(image);
        const QRectF rect(0, 0, 20, 20);
        const QImage expected = drawShapeByShape(*image, QSize(20, 20), rect);
        ASSERT_TRUE(near(expected.pixelColor(15, 15), Qt::red));
        // Drawn straight in, then into pixels that are kept.
        for (int draw = 0; draw < 2; ++draw)
            EXPECT_LE(largestDifference(svgtest::draw(*image, QSize(20, 20), rect), expected), 2) << draw;
    }
}

TEST(CSVGTemplate, RecolouringReplacesFillsAndKeepsStrokes)
{
    const auto stamp = CSVGTemplate::templateWithContentsOfFile(fixture("template.svg"));
    ASSERT_TRUE(stamp);
    const auto green = stamp->copy();
    green->setColor(QColor(0, 255, 0, 128));
    const QImage pixels = draw(*green, QSize(40, 40));
    EXPECT_TRUE(near(pixels.pixelColor(20, 20), QColor(0, 255, 0, 128), 4));
    EXPECT_TRUE(near(pixels.pixelColor(2, 20), Qt::white));
    EXPECT_EQ(pixels.pixelColor(6, 20).alpha(), 0);

    // The template it was copied from keeps its colours.
    const QImage original = draw(*stamp, QSize(40, 40));
    EXPECT_TRUE(near(original.pixelColor(20, 20), Qt::black));
    // A second copy is a new image with the colour it is given.
    const auto red = stamp->copy();
    red->setColor(Qt::red);
    EXPECT_TRUE(near(draw(*red, QSize(40, 40)).pixelColor(20, 20), Qt::red));
    EXPECT_TRUE(near(draw(*green, QSize(40, 40)).pixelColor(20, 20), QColor(0, 255, 0, 128), 4));
}

TEST(CSVGTemplate, ATemplateThatWasNotCopiedSharesTheDocumentsStyles)
{
    const auto document = svgtest::parse(kHalves);
    const auto shared = CSVGTemplate::templateWithDocument(document);
    shared->setColor(Qt::green);
    const auto later = CSVGImage::imageWithDocument(document);
    EXPECT_TRUE(near(draw(*later, QSize(20, 10)).pixelColor(5, 5), Qt::green));
}

TEST(CSVGTemplate, RecolouringRedrawsPixelsAlreadyKept)
{
    const auto document = svgtest::parse(kHalves);
    const auto image = CSVGImage::imageWithDocument(document);
    // Drawn twice, so that the second time keeps its pixels.
    for (int draw = 0; draw < 2; ++draw)
        EXPECT_TRUE(near(svgtest::draw(*image, QSize(20, 10)).pixelColor(5, 5), Qt::red));
    CSVGTemplate::templateWithDocument(document)->setColor(Qt::green);
    EXPECT_TRUE(near(draw(*image, QSize(20, 10)).pixelColor(5, 5), Qt::green));
}

TEST(CSVGTemplate, GradientsKeepPaintingWhicheverCopyGoesFirst)
{
    const QByteArray artwork = R"svg(<svg width="100" height="10"><linearGradient id="g" x2="100">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        <rect width="100" height="10" fill="url(#g)"/></svg>)svg";
    auto original = CSVGTemplate::templateWithDocument(svgtest::parse(artwork));
    auto copy = original->copy();
    const QImage expected = draw(*original, QSize(100, 10));
    EXPECT_TRUE(near(expected.pixelColor(1, 5), Qt::red, 8));
    copy->setColor(QColor(0, 0, 0, 255));
    auto copyOfCopy = copy->copy();
    copy.reset();
    EXPECT_EQ(draw(*original, QSize(100, 10)), expected);
    original.reset();
    EXPECT_EQ(draw(*copyOfCopy, QSize(100, 10)), expected);
}
