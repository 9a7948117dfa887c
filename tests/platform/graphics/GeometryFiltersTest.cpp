/*
 * Checks cropping and affine transforms of images that carry their position in QImage::offset().
 * Exact cases are compared with Qt's own copy, rotate and mirror operations, and fractional ones
 * with a slow bilinear sampler written here. Results are judged by both pixels and offset, because
 * a right picture in the wrong place is still an error. The noise images take a size and a number.
 */
#include "platform/graphics/GeometryFilters.h"

#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::filters;
using filtertest::Channels;
using filtertest::maxDifference;
using filtertest::ReferenceImage;

namespace {

// Samples the image at every result pixel centre mapped back through the
// transform, bilinearly, transparent outside.
ReferenceImage naiveTransform(const QImage &image, const QTransform &transform, QRect box)
{
    // Works from result to source: each pixel of the box is mapped back and blended from four
    // neighbours, so the result has no holes whatever the scale.
    const ReferenceImage source = filtertest::referenceOf(image);
    const QTransform inverse = transform.inverted();
    // Neighbours outside the source count as empty channels, which makes the image border fade out
    // instead of repeating its last pixel.
    const auto pixel = [&](int x, int y) { return source.contains(x, y) ? source.at(x, y) : Channels {}; };
    ReferenceImage result(box.width(), box.height());
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            // Samples are taken at pixel centres, hence 0.5 is added before mapping and taken off
            // after. With the identity and no offset, x = 3 maps 3.5 back to 3.5 and then to 3, so
            // the pixel is read unblended.
            const QPointF p = inverse.map(QPointF(box.x() + x + 0.5, box.y() + y + 0.5)) - QPointF(image.offset())
                - QPointF(0.5, 0.5);
            // Rounding must go down for negative positions too: -0.25 gives x0 = -1 and fx = 0.75,
            // where a plain cast would give 0 and a negative weight.
            const int x0 = int(std::floor(p.x()));
            const int y0 = int(std::floor(p.y()));
            const double fx = p.x() - x0;
            const double fy = p.y() - y0;
            for (int c = 0; c < 4; ++c)
                result.at(x, y)[c] = (1 - fy) * ((1 - fx) * pixel(x0, y0)[c] + fx * pixel(x0 + 1, y0)[c])
                    + fy * ((1 - fx) * pixel(x0, y0 + 1)[c] + fx * pixel(x0 + 1, y0 + 1)[c]);
        }
    return result;
}

} // namespace

TEST(GeometryFiltersTest, CropKeepsThePartWhereItWas)
{
    struct Case
    {
        QRect rect;
        QRect expected;
    };
    // The source is put into ARGB32 and moved away from the origin, so crop() has to deliver
    // kFilterFormat itself and read its rectangle in the same space as the offset.
    QImage image = filtertest::noiseImage({ 30, 20 }, 3).convertToFormat(QImage::Format_ARGB32);
    image.setOffset({ 100, 50 });
    // The second rectangle overlaps in part: x 90 to 110 meets 100 to 130 in 100 to 110, and y 60
    // to 160 meets 50 to 70 in 60 to 70.
    for (const Case &c : { Case { { 105, 55, 10, 8 }, { 105, 55, 10, 8 } },
                           Case { { 90, 60, 20, 100 }, { 100, 60, 10, 10 } }, Case { { 0, 0, 1000, 1000 }, { 100, 50, 30, 20 } } }) {
        const QImage part = crop(image, c.rect);
        EXPECT_EQ(part.format(), kFilterFormat);
        EXPECT_EQ(QRect(part.offset(), part.size()), c.expected);
        // QImage::copy() counts from the image's own corner, so the offset is taken off: (105, 55)
        // becomes (5, 5).
        EXPECT_EQ(maxDifference(part, image.copy(c.expected.translated(-image.offset()))), 0.0);
    }
    // A rectangle beside the image and one of zero width both give a null image.
    EXPECT_TRUE(crop(image, { 0, 0, 50, 50 }).isNull());
    EXPECT_TRUE(crop(image, { 110, 60, 0, 5 }).isNull());
}

TEST(GeometryFiltersTest, WholePixelMovesAndQuarterTurnsAreExact)
{
    const QImage image = filtertest::noiseImage({ 13, 7 }, 6);
    struct Case
    {
        QTransform transform;
        QImage expected;
        QPoint offset;
    };
    QImage turned = image.transformed(QTransform().rotate(90));
    // The turn sends (x, y) to (-y, x), so the 13 by 7 image covers x from -7 to 0, and the mirror
    // covers x from -13 to 0. These ranges give the expected offsets.
    for (const Case &c : { Case { QTransform::fromTranslate(5, -3), image, { 5, -3 } },
                           Case { QTransform().rotate(90), turned, { -7, 0 } },
                           Case { QTransform::fromScale(-1, 1), image.mirrored(true, false), { -13, 0 } } }) {
        // Pixel centres land on pixel centres here, so linear blending has no fraction to mix and
        // must be as exact as nearest.
        for (Interpolation interpolation : { Interpolation::Nearest, Interpolation::Linear }) {
            const QImage result = affineTransform(image, c.transform, interpolation);
            EXPECT_EQ(result.offset(), c.offset);
            EXPECT_EQ(maxDifference(result, c.expected), 0.0);
        }
    }
}

TEST(GeometryFiltersTest, NearestDoublingRepeatsEachPixel)
{
    const QImage image = filtertest::noiseImage({ 6, 5 }, 9);
    const QImage doubled = affineTransform(image, QTransform::fromScale(2, 2), Interpolation::Nearest);
    ASSERT_EQ(doubled.size(), QSize(12, 10));
    // Result column 3 has its centre at 3.5, which maps back to 1.75 and so lies in source column
    // 1, the same as 3 / 2 in integers.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(doubled.pixel(x, y), image.pixel(x / 2, y / 2));
}

TEST(GeometryFiltersTest, LinearMatchesBilinearSampling)
{
    QImage image = filtertest::noiseImage({ 21, 15 }, 12);
    image.setOffset({ 4, -2 });
    for (const QTransform &transform : { QTransform().translate(3.25, 1.5),
                                         QTransform().rotate(30).scale(1.3, 0.8).translate(2, 5), QTransform().shear(0.4, 0).scale(0.6, 0.6) }) {
        const QImage result = affineTransform(image, transform);
        const QRectF mapped = transform.mapRect(QRectF(image.offset(), image.size()));
        // The result is the smallest whole-pixel box around the mapped image. For the first
        // transform x runs from 7.25 to 28.25, giving columns 7 to 28; the -1 is there because a
        // QRect made from two points includes both.
        const QRect box(QPoint(int(std::floor(mapped.left())), int(std::floor(mapped.top()))),
                        QPoint(int(std::ceil(mapped.right())) - 1, int(std::ceil(mapped.bottom())) - 1));
        EXPECT_EQ(QRect(result.offset(), result.size()), box);
        EXPECT_LE(maxDifference(result, naiveTransform(image, transform, box)), 1.5);
    }
}

TEST(GeometryFiltersTest, UnusableTransformsGiveNoImage)
{
    const QImage image = filtertest::noiseImage({ 4, 4 }, 1);
    // In turn: a scale that cannot be inverted, a perspective term, a result four million pixels
    // wide, and a null source.
    EXPECT_TRUE(affineTransform(image, QTransform::fromScale(0, 1)).isNull());
    EXPECT_TRUE(affineTransform(image, QTransform(1, 0, 0.01, 0, 1, 0, 0, 0, 1)).isNull());
    EXPECT_TRUE(affineTransform(image, QTransform::fromScale(1e6, 1)).isNull());
    EXPECT_TRUE(affineTransform(QImage(), QTransform()).isNull());
}

TEST(GeometryFiltersTest, SplittingAcrossThreadsGivesTheSamePixels)
{
    const QImage image = filtertest::noiseImage({ 400, 300 }, 2);
    const QTransform transform = QTransform().rotate(17).scale(1.4, 1.1);
    // QImage equality compares size, format and pixels, so one rounding difference at a seam
    // between parts would fail.
    EXPECT_EQ(affineTransform(image, transform, Interpolation::Linear, { 1 }),
              affineTransform(image, transform, Interpolation::Linear, { 8 }));
}
