// Thumbnails by area: each new pixel the average of the source pixels it
// covers, parts of pixels by their share, against a plain reference over
// every pair of pixels.

#include "platform/graphics/ImageReduction.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using platform::ImageReduction;

namespace {

// Rows are written through a QRgb pointer, so only formats of 32 bits a pixel may be passed. A
// given seed gives the same pixels on each run, which makes a failing case repeatable.
QImage randomPixels(QSize size, QImage::Format format, quint32 seed)
{
    QImage image(size, format);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const QRgb value = random.generate();
            // Raw random bits are valid in ARGB32 alone. A premultiplied pixel may not hold a
            // colour above its alpha, and RGB32 expects its top byte to be 0xff, so those two are
            // put in order first.
            row[x] = format == QImage::Format_ARGB32_Premultiplied ? qPremultiply(value)
                : format == QImage::Format_RGB32                   ? (value | 0xff000000)
                                                                   : value;
        }
    }
    return image;
}

// The overlap of source cell `source` with new cell `out`, in source pixels.
double overlap(int source, int out, double scale)
{
    // With 37 columns reduced to 10 the scale is 3.7: new cell 0 spans 0 to 3.7 and takes 0.7 of
    // source column 3, while new cell 1 starts at 3.7 and takes the other 0.3.
    const double start = std::max(double(source), out * scale);
    const double end = std::min(double(source + 1), (out + 1) * scale);
    // Cells that lie apart give an end before the start, and that negative length must count as
    // nothing.
    return std::max(0.0, end - start);
}

QImage averagedByArea(const QImage &image, QSize size)
{
    // Averaging premultiplied channels lets a pixel's colour count in proportion to its alpha, and
    // matches the format that the reduced image is expected to have.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double scaleX = double(image.width()) / size.width();
    const double scaleY = double(image.height()) / size.height();
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            std::array<double, 4> sum {};
            // The range runs from the first row touched to the last, partly covered ones included.
            // The bound by the image height matters when rounding lifts (y + 1) * scaleY just over
            // a whole number, since ceil would then name a row past the end.
            for (int sy = int(y * scaleY); sy < std::min(image.height(), int(std::ceil((y + 1) * scaleY))); ++sy) {
                for (int sx = int(x * scaleX); sx < std::min(image.width(), int(std::ceil((x + 1) * scaleX))); ++sx) {
                    const double weight = overlap(sx, x, scaleX) * overlap(sy, y, scaleY);
                    const QRgb pixel = premultiplied.pixel(sx, sy);
                    sum[0] += weight * qRed(pixel);
                    sum[1] += weight * qGreen(pixel);
                    sum[2] += weight * qBlue(pixel);
                    sum[3] += weight * qAlpha(pixel);
                }
            }
            // The weights of one new pixel add up to this area, so dividing by it turns the sums
            // into means. Without the division a reduction by 4 each way would be 16 times too
            // bright.
            const double area = scaleX * scaleY;
            const auto channel = [&](int i) { return int(std::lround(sum[size_t(i)] / area)); };
            result.setPixel(x, y, qRgba(channel(0), channel(1), channel(2), channel(3)));
        }
    }
    return result;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    // The walk follows the size of `a`, and an empty `a` gives 0, which looks like a perfect
    // match. The sizes therefore have to be compared before this result means anything.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

} // namespace

TEST(ImageReduction, EachPixelIsTheAverageOfWhatItCovers)
{
    struct Case
    {
        const char *what;
        QSize from;
        QSize to;
        QImage::Format format;
    };
    // The two tall cases put about 300 rows into one pixel: 300 × 255 = 76500, more than the 65535
    // that sixteen bits hold. With 601 rows each half is 300.5, so the middle row is also shared
    // between both.
    const Case cases[] {
        { "a whole factor both ways", { 64, 36 }, { 16, 9 }, QImage::Format_RGB32 },
        { "parts of pixels both ways", { 37, 23 }, { 10, 7 }, QImage::Format_RGB32 },
        { "a whole factor one way, parts the other", { 40, 29 }, { 10, 6 }, QImage::Format_ARGB32_Premultiplied },
        { "unpremultiplied pixels are premultiplied first", { 33, 17 }, { 8, 5 }, QImage::Format_ARGB32 },
        { "the same size", { 9, 5 }, { 9, 5 }, QImage::Format_RGB32 },
        { "to a single pixel", { 21, 13 }, { 1, 1 }, QImage::Format_ARGB32 },
        { "more rows to a pixel than short sums hold", { 3, 600 }, { 2, 2 }, QImage::Format_RGB32 },
        { "more rows than short sums hold, in parts", { 3, 601 }, { 2, 2 }, QImage::Format_ARGB32_Premultiplied },
    };
    quint32 seed = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = randomPixels(c.from, c.format, seed++);
        const QImage reduced = ImageReduction::reduced(image, c.to);
        // Stops here on a wrong size, because the comparison below reads the same coordinates from
        // both images.
        ASSERT_EQ(reduced.size(), c.to);
        EXPECT_EQ(reduced.format(), QImage::Format_ARGB32_Premultiplied);
        // Rounding at a half may go either way.
        EXPECT_LE(largestDifference(reduced, averagedByArea(image, c.to)), 1);
    }
}

TEST(ImageReduction, FlatAreasStayExactlyTheirColour)
{
    // The factor is 4 both ways, so each new pixel covers a block of 16 source pixels.
    QImage image(2560, 1440, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    image.setPixel(0, 0, qRgb(0, 0, 0));
    const QImage reduced = ImageReduction::reduced(image, QSize(640, 360));
    // The neighbour's block starts at source column 4, so the black corner must not tinge it.
    EXPECT_EQ(reduced.pixel(1, 0), qRgb(236, 236, 236));
    EXPECT_EQ(reduced.pixel(639, 359), qRgb(236, 236, 236));
    // A sixteenth of the corner pixel is black.
    EXPECT_EQ(reduced.pixel(0, 0), qRgb(221, 221, 221));
}

TEST(ImageReduction, WhatItCannotReduceGivesNoPicture)
{
    // Each request below breaks one condition while the rest of it is acceptable: {21, 10} grows
    // the width alone, and the grey picture is asked for a size that would otherwise do.
    const QImage picture = randomPixels({ 20, 10 }, QImage::Format_RGB32, 7);
    EXPECT_TRUE(ImageReduction::reduced(picture, { 21, 10 }).isNull()) << "wider";
    EXPECT_TRUE(ImageReduction::reduced(picture, { 20, 11 }).isNull()) << "taller";
    EXPECT_TRUE(ImageReduction::reduced(picture, { 0, 5 }).isNull()) << "empty";
    EXPECT_TRUE(ImageReduction::reduced(picture.convertToFormat(QImage::Format_Grayscale8), { 10, 5 }).isNull()) << "grey";
    EXPECT_TRUE(ImageReduction::reduced(QImage(), { 1, 1 }).isNull()) << "null";
}
