/*
 * Compares pixellate() with a slow reference that sorts pixels into cells by their centres and
 * averages each cell. Both sides receive the same image, offset, size and centre, so a difference
 * points to cell placement or to the averaging. The remaining tests pin down what such a
 * comparison could miss: where one cell's edges fall, how transparency weighs in, what sizes below
 * one pixel do, and that the last argument leaves the pixels unchanged.
 */
#include "platform/graphics/PixellateFilter.h"

#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace platform::filters;
using filtertest::Channels;
using filtertest::maxDifference;
using filtertest::ReferenceImage;

namespace {

// Every pixel replaced by the mean of the pixels whose centres share its cell.
ReferenceImage naivePixellate(const QImage &image, double size, QPointF centre)
{
    const ReferenceImage source = filtertest::referenceOf(image);
    const auto cell = [&](int x, int y) {
        // The inner 0.5 moves to the pixel's centre, the outer one puts the middle of cell 0 on
        // the given centre. With size 8 and centre 20, column 16 gives floor(0.0625) = 0 and
        // column 23 floor(0.9375) = 0, while column 24 gives 1 and column 15 gives -1.
        const double cx = std::floor((image.offset().x() + x + 0.5 - centre.x()) / size + 0.5);
        const double cy = std::floor((image.offset().y() + y + 0.5 - centre.y()) / size + 0.5);
        return std::pair(cx, cy);
    };
    // The keys come out of floor and are whole numbers, so comparing doubles is exact here. The
    // first access to a cell creates its entry with a count of 0.
    std::map<std::pair<double, double>, std::pair<Channels, int>> sums;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            auto &[sum, count] = sums[cell(x, y)];
            for (int c = 0; c < 4; ++c)
                sum[c] += source.at(x, y)[c];
            ++count;
        }
    ReferenceImage result(source.width, source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            // The same function gives the key as in the first pass, so the entry exists and its
            // count is at least 1.
            const auto &[sum, count] = sums[cell(x, y)];
            for (int c = 0; c < 4; ++c)
                result.at(x, y)[c] = sum[c] / count;
        }
    return result;
}

} // namespace

TEST(PixellateFilterTest, EveryCellHoldsTheMeanOfItsPixels)
{
    struct Case
    {
        double size;
        QPointF centre;
        QPoint offset;
    };
    // Size 1 gives each pixel a cell of its own, and size 1000 puts the whole picture into one.
    // The case with an offset has its centre at y = 12 while the image starts at y = 40, so the
    // centre lies outside the picture.
    for (const Case &c : { Case { 1, { 0, 0 }, {} }, Case { 2, { 0, 0 }, {} }, Case { 3.5, { 10.3, 4.7 }, {} },
                           Case { 8, { 150, 150 }, {} }, Case { 7, { 20, 12 }, { -13, 40 } }, Case { 20, { -5, 3 }, {} },
                           Case { 1000, { 0, 0 }, {} } }) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " centre " << c.centre.x() << "," << c.centre.y());
        QImage image = filtertest::noiseImage({ 47, 29 }, 5);
        image.setOffset(c.offset);
        const QImage result = pixellate(image, c.size, c.centre);
        EXPECT_EQ(result.offset(), c.offset);
        // Half a level is what rounding a mean to a whole number can cost.
        EXPECT_LE(maxDifference(result, naivePixellate(image, c.size, c.centre)), 0.5);
    }
}

TEST(PixellateFilterTest, OneCellIsCentredOnTheCentre)
{
    const QImage image = filtertest::noiseImage({ 40, 30 }, 8, true);
    const QImage result = pixellate(image, 8, { 20, 12 });
    // Columns 16 … 23 and rows 8 … 15 make the cell around (20, 12).
    const QRgb inside = result.pixel(16, 8);
    for (const QPoint &p : { QPoint(23, 8), QPoint(16, 15), QPoint(23, 15), QPoint(20, 12) })
        EXPECT_EQ(result.pixel(p), inside);
    // One pixel past the left, right, top and bottom edge in turn; the noise gives neighbouring
    // cells different means.
    for (const QPoint &p : { QPoint(15, 8), QPoint(24, 8), QPoint(16, 7), QPoint(16, 16) })
        EXPECT_NE(result.pixel(p), inside);
}

TEST(PixellateFilterTest, AveragesPremultipliedSoTransparencyDoesNotDarken)
{
    // Opaque white beside transparent "black": the mean is half-transparent
    // white, not grey.
    QImage image(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, x < 4 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0));
    // The single cell covers all 64 pixels, 32 of them opaque: alpha and premultiplied white both
    // average 127.5, and dividing one by the other gives white again.
    const QRgb pixel = pixellate(image, 8, { 4, 4 }).pixel(0, 0);
    EXPECT_NEAR(qAlpha(pixel), 128, 1);
    EXPECT_GE(filtertest::unpremultiplied(pixel).red(), 254);
}

TEST(PixellateFilterTest, CellsBelowOnePixelLeaveTheImage)
{
    const QImage image = filtertest::noiseImage({ 9, 7 }, 2).convertToFormat(QImage::Format_ARGB32);
    // NaN is listed because it compares false with everything, so a plain `size < 1` would let it
    // through to the division.
    for (double size : { 0.0, 0.5, -4.0, std::nan("") }) {
        const QImage result = pixellate(image, size, { 0, 0 });
        EXPECT_EQ(result.format(), kFilterFormat);
        EXPECT_EQ(maxDifference(result, image), 0.0);
    }
    EXPECT_TRUE(pixellate(QImage(), 10, { 0, 0 }).isNull());
}

TEST(PixellateFilterTest, SplittingAcrossThreadsGivesTheSamePixels)
{
    const QImage image = filtertest::noiseImage({ 640, 400 }, 4);
    // Compared without tolerance. Cells of 6.5 pixels do not line up with whole rows, so a cell's
    // sum must not depend on how the work is divided.
    EXPECT_EQ(pixellate(image, 6.5, { 150, 150 }, { 1 }), pixellate(image, 6.5, { 150, 150 }, { 8 }));
}
