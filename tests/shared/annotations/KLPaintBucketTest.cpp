/*
 * Follows a paint-bucket click from the picture to the saved annotation. KLPaintHelper turns a
 * click into a mask of connected pixels, KLPathBuilder traces a mask into an even-odd path, and
 * KLPaintObject holds such a painted area as a path tied to its image. Points and paths count y
 * upwards from the bottom, while picture and mask rows count from the top, so many expected values
 * here are flipped. Pictures and masks are written as rows of characters to keep the cases
 * readable. The transform strings are tested too, because a saved paint object contains one.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPaintHelper.h"
#include "shared/annotations/KLPaintObject.h"
#include "shared/annotations/KLPathBuilder.h"
#include "shared/geometry/AffineTransformExtensions.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

namespace {

using annotationtest::readAnnotations;
using annotationtest::writeAnnotations;

// The colours of the pictures drawn as text, one character a pixel, the
// first line at the top.
const std::map<char, QRgb> kPalette = {
    { '.', qRgb(10, 20, 30) },
    // Differs from '.' in blue alone.
    { 'b', qRgb(10, 20, 90) },
    // Within 10 of '.' in every sample.
    { 'n', qRgb(20, 30, 40) },
    // 11 away in red.
    { 'f', qRgb(21, 20, 30) },
    { '#', qRgb(250, 250, 250) },
};

// The first row sets the width, so there must be at least one row and all must be equally long. A
// character without a palette entry makes at() throw. The colours are opaque, so the premultiplied
// format leaves them unchanged.
QImage pictureOf(const QStringList &rows)
{
    QImage picture(int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, kPalette.at(rows.at(y).at(x).toLatin1()));
    return picture;
}

// Reads one byte per pixel, so it suits 8-bit masks only; any value other than 0 counts as
// covered.
QStringList rowsOf(const QImage &mask)
{
    QStringList rows;
    for (int y = 0; y < mask.height(); ++y) {
        QString row;
        for (int x = 0; x < mask.width(); ++x)
            row += mask.constScanLine(y)[x] ? QLatin1Char('x') : QLatin1Char('-');
        rows.append(row);
    }
    return rows;
}

TEST(KLPaintHelper, FillsTheConnectedAreaOfCloseColours)
{
    struct Case
    {
        const char *name;
        QStringList picture;
        // The seed as a pixel column and a row from the top.
        QPoint seed;
        // A share of the full sample range: 0.04 × 255 is 10.2, so a difference of 10 is taken and
        // one of 11 is not.
        double tolerance;
        QStringList area;
    };
    // In the fourth case "f" differs from its neighbour "n" by no more than 10 in any sample, but
    // from the seed by 11 in red. It stays out, so colours are measured against the seed and small
    // steps cannot add up along the way. In the island case the middle pixel has the seed's colour
    // but is cut off by the ring, so it stays out too.
    const Case cases[] = {
        { "a difference in blue alone stops the fill",
          { "..bb", "..bb", "...." },
          { 0, 0 },
          0.04,
          { "xx--", "xx--", "xxxx" } },
        { "areas touching at a corner stay apart",
          { "..##", "..##", "##..", "##.." },
          { 0, 0 },
          0.04,
          { "xx--", "xx--", "----", "----" } },
        { "an island stays unpainted",
          { ".....", ".###.", ".#.#.", ".###.", "....." },
          { 0, 0 },
          0.04,
          { "xxxxx", "x---x", "x---x", "x---x", "xxxxx" } },
        { "the default tolerance takes 10 but not 11",
          { ".nf", ".nf" },
          { 0, 1 },
          0.04,
          { "xx-", "xx-" } },
        { "tolerance 0 takes the seed's colour alone", { ".nf", ".nf" }, { 0, 1 }, 0.0, { "x--", "x--" } },
        { "tolerance 1 takes the whole picture", { ".#b", "#f." }, { 2, 1 }, 1.0, { "xxx", "xxx" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = pictureOf(c.picture);
        // The click in the middle of the seed pixel, y up.
        const QPointF click(c.seed.x() + 0.5, picture.height() - c.seed.y() - 0.5);
        // The helper has to undo the flip: a seed in row 0 of three rows arrives as y = 2.5 and
        // must start in the top row again.
        KLPaintHelper fill(picture, click, c.tolerance);
        EXPECT_EQ(rowsOf(fill.mask()), c.area);
    }
}

TEST(KLPaintHelper, TheLowestRowCanBeClickedAndASeedOffThePictureFillsNothing)
{
    const QImage picture = pictureOf({ "##", ".." });
    // y = 0.3 lies within the lowest pixel row, which is row 1 of the picture.
    KLPaintHelper bottom(picture, { 0.2, 0.3 }, 0.04);
    EXPECT_EQ(rowsOf(bottom.mask()), (QStringList { "--", "xx" }));
    // One point beyond each side of the 2 × 2 picture. The one at y = -0.5 is less than a pixel
    // below it, so cutting the coordinate towards 0 would wrongly land in the lowest row.
    for (const QPointF outside : { QPointF(-1, 0.5), QPointF(0.5, 2.5), QPointF(2.5, 0.5), QPointF(0.5, -0.5) }) {
        // Tolerance 1 would take any colour, so an empty mask can come only from the missing seed.
        KLPaintHelper fill(picture, outside, 1.0);
        EXPECT_FALSE(fill.hasSeed());
        EXPECT_EQ(rowsOf(fill.mask()), (QStringList { "--", "--" }));
    }
}

// The covered pixels of a path filled into a bitmap of the mask's size.
QImage coverage(const platform::BezierPath &path, QSize size)
{
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(size.width(), size.height());
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        // Without antialiasing a pixel is either covered or not, so the result can be compared
        // with a mask exactly; the threshold of 127 below then has no partly covered pixels to
        // judge.
        context->setShouldAntialias(false);
        context->setFillColor(0, 0, 0, 1);
        context->fillPath(path);
    }
    const QImage drawn = bitmap->makeImage();
    QImage mask(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mask.scanLine(y)[x] = qAlpha(drawn.pixel(x, y)) > 127 ? 255 : 0;
    return mask;
}

TEST(KLPathBuilder, ARectangleOfPixelsIsOneOutlineOfFourCorners)
{
    QImage mask(6, 5, QImage::Format_Grayscale8);
    // A new QImage has undefined contents, so the pixels outside the rectangle must be cleared.
    mask.fill(0);
    for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 5; ++x)
            mask.scanLine(y)[x] = 255;
    // Six elements mean that the steps between neighbouring pixels on a straight edge are merged;
    // the rectangle is 3 × 2 pixels, so its outline would otherwise have ten unit steps.
    const platform::BezierPath path = KLPathBuilder(mask).path();
    // Move, three lines to corners, the line back to the start, close.
    ASSERT_EQ(path.elementCount(), 6);
    EXPECT_EQ(path.elementAt(5), platform::PathElement::ClosePath);
    QList<QPointF> corners;
    for (int i = 0; i < 5; ++i) {
        QPointF points[3];
        path.elementAt(i, points);
        corners.append(points[0]);
    }
    EXPECT_EQ(corners.first(), corners.last());
    // Columns 2 to 4 span x from 2 to 5. Rows 1 and 2 from the top of five rows span y from 2 to 4
    // counted from the bottom.
    EXPECT_EQ(path.bounds(), QRectF(2, 2, 3, 2));
}

// Filled even-odd, the traced path covers exactly the masked pixels, holes,
// pixels touching at corners and the picture's edges included.
TEST(KLPathBuilder, TheTracedPathCoversExactlyTheMask)
{
    // The fixed seed gives the same masks on every run. The four rounds set about 30, 45, 60 and
    // 75 percent of the pixels, from scattered spots to scattered holes.
    QRandomGenerator random(11);
    for (int round = 0; round < 4; ++round) {
        // The sides differ, so mixing up x and y would show. Scan lines are padded to a multiple
        // of four bytes, 40 for a width of 37, so reading the mask as one unbroken block would
        // show as well.
        QImage mask(37, 23, QImage::Format_Grayscale8);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                mask.scanLine(y)[x] = random.bounded(100) < 30 + 15 * round ? 255 : 0;
        SCOPED_TRACE(rowsOf(mask).join(QLatin1Char('\n')).toStdString());
        const platform::BezierPath path = KLPathBuilder(mask).path();
        EXPECT_EQ(path.windingRule(), platform::WindingRule::EvenOdd);
        EXPECT_EQ(rowsOf(coverage(path, mask.size())), rowsOf(mask));
    }
    QImage empty(4, 4, QImage::Format_Grayscale8);
    empty.fill(0);
    EXPECT_TRUE(KLPathBuilder(empty).path().isEmpty());
}

TEST(AffineTransformString, ReadsTheSixNumbersOrFewer)
{
    struct Case
    {
        QString text;
        platform::AffineTransform transform;
    };
    // Four numbers leave the translation at 0; with fewer than four, as in "1, 2" or an empty
    // text, the result is the default transform.
    const Case cases[] = {
        { QStringLiteral("1, 0, 0, 1, 10, 20"), platform::AffineTransform::translation(10, 20) },
        { QStringLiteral("2, 0, 0, 2"), platform::AffineTransform::scaling(2, 2) },
        { QStringLiteral("1, 2"), platform::AffineTransform() },
        { QString(), platform::AffineTransform() },
        { QStringLiteral("0.5, -0.25, 0.125, 3, -7.5, 1e+20"), { 0.5, -0.25, 0.125, 3, -7.5, 1e20 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(geometry::transformFromStringRepresentation(c.text), c.transform) << c.text.toStdString();
    // One third and 0.1 have no exact binary form, so the text must carry enough digits for
    // reading it to give equal numbers again.
    const platform::AffineTransform odd(1.0 / 3.0, 0.1, -0.2, 7, 1234.5678, -0.001);
    EXPECT_EQ(geometry::transformFromStringRepresentation(geometry::stringRepresentation(odd)), odd);
    EXPECT_EQ(geometry::stringRepresentation(platform::AffineTransform::translation(10, 20)),
              QStringLiteral("1, 0, 0, 1, 10, 20"));
}

// A picture of 40 × 30 placed with its bottom-left corner at the origin,
// white with a dark square of 10 × 10 at pixel columns 5 to 14 and rows 5
// to 14 from the top.
std::shared_ptr<KLImageObject> imageWithSquare()
{
    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            picture.setPixel(x, y, qRgb(20, 20, 20));
    // The centre is at (20, 15), so a size of 40 × 30 reaches from the origin to (40, 30). Counted
    // from the bottom, the dark square covers y from 15 to 25.
    std::shared_ptr<KLImageObject> image = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    image->setImage(picture);
    image->moveToLocation({ 20, 15 });
    image->setSize({ 40, 30 });
    return image;
}

// The colour is set before painting because a click on a pixel that already has the paint colour
// paints nothing.
std::shared_ptr<KLPaintObject> paintOn(const std::shared_ptr<KLImageObject> &image, const QPointF &point)
{
    auto paint = std::make_shared<KLPaintObject>();
    paint->setBaseImageObject(image);
    paint->setProperties({ { QStringLiteral("kPaintColorKey"), QStringLiteral("1 0 0 1") } });
    // The picture as it lies on the canvas: its bottom-left corner at the
    // image's origin.
    QImage shown = image->image();
    // The offset goes on a copy and tells the paint object where the picture lies. For an image
    // moved by (3, 4), a click at (10, 20) then means (7, 16) in the picture, which is inside the
    // square.
    shown.setOffset(image->imageTransform().transformPoint({ 0, 0 }).toPoint());
    paint->paintAtPoint(point, shown);
    return paint;
}

TEST(KLPaintObject, PaintsTheSquareAndFollowsItsImage)
{
    const std::shared_ptr<KLImageObject> image = imageWithSquare();
    const std::shared_ptr<KLPaintObject> paint = paintOn(image, { 8, 20 });
    image->addPaintObject(paint);
    EXPECT_EQ(paint->bounds(), QRectF(5, 15, 10, 10));
    EXPECT_EQ(paint->imageSize(), QSizeF(40, 30));
    image->moveBy({ 15, 5 });
    EXPECT_EQ(paint->bounds(), QRectF(20, 20, 10, 10));

    // Drawn on the canvas: red where the square lies now, white around it.
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(80, 60);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        // The picture goes first; drawn after the paint objects it would cover them.
        image->drawInRect({});
        image->drawPaintObjects({});
    }
    const QImage drawn = bitmap->makeImage();
    // The moved square spans 20 to 30 both ways. The other two points lie just left of it and just
    // above it, both still on the image.
    EXPECT_EQ(annotationtest::colourAt(drawn, 25, 25), QColor(Qt::red));
    EXPECT_EQ(annotationtest::colourAt(drawn, 18, 25), QColor(Qt::white));
    EXPECT_EQ(annotationtest::colourAt(drawn, 25, 31), QColor(Qt::white));
}

TEST(KLPaintObject, APixelOfThePaintColourOrOffThePicturePaintsNothing)
{
    const std::shared_ptr<KLImageObject> image = imageWithSquare();
    auto paint = std::make_shared<KLPaintObject>();
    paint->setBaseImageObject(image);
    paint->setProperties({ { QStringLiteral("kPaintColorKey"), QStringLiteral("1 1 1 1") },
                           { QStringLiteral("kPaintToleranceKey"), 0.5 } });
    EXPECT_FLOAT_EQ(paint->paintTolerance(), 0.5);
    // The click lands on the white background and the paint colour is white too, so there is
    // nothing to change.
    paint->paintAtPoint({ 30, 5 }, image->image());
    EXPECT_TRUE(paint->bezierPath().isEmpty());
    EXPECT_EQ(paint->bounds(), QRectF(0, 0, 0, 0));
    // x = 45 is right of the picture, which is 40 wide.
    paint->paintAtPoint({ 45, 5 }, image->image());
    EXPECT_TRUE(paint->bezierPath().isEmpty());
}

TEST(KLPaintObject, IsWrittenAndReadInsideItsImage)
{
    const std::shared_ptr<KLImageObject> image = imageWithSquare();
    image->setImageName(QStringLiteral("Capture.png"));
    // Moved before painting, so that the saved transform differs from the identity.
    image->moveBy({ 3, 4 });
    image->addPaintObject(paintOn(image, { 10, 20 }));
    const QByteArray written = writeAnnotations({ image });
    // The transform leads back from the canvas to the unmoved picture, hence the negated move.
    EXPECT_TRUE(written.contains("kPaintColorKey=\"1 0 0 1\" kPaintTranformationKey=\"1, 0, 0, 1, -3, -4\""));

    const QList<std::shared_ptr<KLDrawableObject>> read = readAnnotations(written);
    ASSERT_EQ(read.size(), 1);
    const auto readImage = std::dynamic_pointer_cast<KLImageObject>(read.first());
    ASSERT_TRUE(readImage);
    ASSERT_EQ(readImage->paintObjects().size(), 1);
    const auto readPaint = std::dynamic_pointer_cast<KLPaintObject>(readImage->paintObjects().first());
    ASSERT_TRUE(readPaint);
    EXPECT_EQ(readPaint->paintColor(), (platform::Color { 1, 0, 0, 1 }));
    EXPECT_EQ(readPaint->reverseTransformation(), platform::AffineTransform::translation(-3, -4));
    // The path is kept in canvas coordinates: the square at (5, 15) plus the move by (3, 4).
    EXPECT_EQ(readPaint->bezierPath().bounds(), QRectF(8, 19, 10, 10));
    // The link must lead to the image just read, not to the one that was written.
    EXPECT_EQ(readPaint->baseImageObject(), readImage);
    EXPECT_EQ(writeAnnotations(read), written);
}

} // namespace
