// RGB pictures into 4:2:0 video planes: known colours by each matrix and
// range, the mean of each 2 × 2 block, and the fast path against the plain
// one on pictures of every width and height around its steps.
#include "platform/av/Rgb32ToYuv420.h"

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

using platform::Rgb32ToYuv420;

namespace {

// Planes are packed without padding: y has one byte per pixel, u and v one byte per 2 × 2 block,
// so a sample's index is row × plane width + column.
struct Converted
{
    std::vector<uint8_t> y, u, v;
};

// Runs one conversion into freshly sized planes. With plainly set it takes convertPlainly(),
// otherwise convert(), and both get the same arguments so that their results can be compared byte
// for byte.
Converted converted(const QImage &picture, const Rgb32ToYuv420 &converter, bool plainly = false)
{
    const int width = picture.width();
    // Rounds up, as an odd last column or row still needs a chroma sample: 19 × 3 pixels give 10 ×
    // 2 samples.
    const int chromaWidth = (width + 1) / 2;
    Converted out { std::vector<uint8_t>(size_t(width * picture.height())),
                    std::vector<uint8_t>(size_t(chromaWidth * ((picture.height() + 1) / 2))),
                    std::vector<uint8_t>(size_t(chromaWidth * ((picture.height() + 1) / 2))) };
    // These are raw pointers into the vectors of out, with strides equal to the plane widths. The
    // vectors must not be resized until the conversion has returned.
    const Rgb32ToYuv420::Planes planes { { out.y.data(), out.u.data(), out.v.data() }, { width, chromaWidth, chromaWidth } };
    if (plainly)
        converter.convertPlainly(picture.constBits(), picture.bytesPerLine(), picture.size(), planes);
    else
        converter.convert(picture.constBits(), picture.bytesPerLine(), picture.size(), planes);
    return out;
}

QImage filled(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

TEST(Rgb32ToYuv420, KnownColoursByMatrixAndRange)
{
    struct Case
    {
        Rgb32ToYuv420::Matrix matrix;
        bool fullRange;
        QColor colour;
        int y, u, v;
    };
    // Limited range puts luma in 16–235 and chroma in 16–240. For Bt709 red, y is 16 + 219 ×
    // 0.2126 = 62.6, hence 63. Full range blue would reach u = 255.5, so its 255 also checks that
    // the value is clamped and does not wrap to 0.
    const Case cases[] = {
        { Rgb32ToYuv420::Matrix::Bt709, false, Qt::white, 235, 128, 128 },
        { Rgb32ToYuv420::Matrix::Bt709, false, Qt::black, 16, 128, 128 },
        { Rgb32ToYuv420::Matrix::Bt709, false, QColor(255, 0, 0), 63, 102, 240 },
        { Rgb32ToYuv420::Matrix::Bt709, false, QColor(0, 0, 255), 32, 240, 118 },
        { Rgb32ToYuv420::Matrix::Bt601, false, QColor(255, 0, 0), 81, 90, 240 },
        { Rgb32ToYuv420::Matrix::Bt601, false, QColor(0, 255, 0), 145, 54, 34 },
        { Rgb32ToYuv420::Matrix::Bt601, true, Qt::white, 255, 128, 128 },
        { Rgb32ToYuv420::Matrix::Bt601, true, QColor(0, 0, 255), 29, 255, 107 },
    };
    for (const Case &c : cases) {
        // A width of 18 is two pixels past 16, so back() looks at samples beyond the last whole
        // group of 8 or 16, while front() looks at the start of a row.
        const Converted out = converted(filled({ 18, 4 }, c.colour), Rgb32ToYuv420(c.matrix, c.fullRange));
        EXPECT_EQ(out.y.front(), c.y) << c.colour.name().toStdString();
        EXPECT_EQ(out.y.back(), c.y) << c.colour.name().toStdString();
        EXPECT_EQ(out.u.back(), c.u) << c.colour.name().toStdString();
        EXPECT_EQ(out.v.back(), c.v) << c.colour.name().toStdString();
    }
}

TEST(Rgb32ToYuv420, EachChromaSampleIsTheMeanOfItsBlock)
{
    // Columns alternate red and blue: every block holds two of each, and a
    // last column of its own counts twice.
    QImage picture(19, 3, QImage::Format_RGB32);
    // Even columns are red, so column 18, the one without a partner, is red too.
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixelColor(x, y, x % 2 ? QColor(0, 0, 255) : QColor(255, 0, 0));
    const Rgb32ToYuv420 converter(Rgb32ToYuv420::Matrix::Bt709, false);
    const Converted out = converted(picture, converter);
    const Converted purple = converted(filled({ 2, 2 }, QColor(128, 0, 128)), converter);
    const Converted red = converted(filled({ 2, 2 }, QColor(255, 0, 0)), converter);
    // Nine blocks cover columns 0 to 17. Two reds and two blues average to 127.5 in each of those
    // channels, which 128 only approximates, hence the tolerance of 1. Taking a single pixel
    // instead of the mean would give u = 102 or 240, far from the purple.
    for (int x = 0; x < 9; ++x) {
        EXPECT_NEAR(out.u[size_t(x)], purple.u[0], 1) << x;
        EXPECT_NEAR(out.v[size_t(10 + x)], purple.v[0], 1) << x; // the last row of its own
    }
    // Sample 9 ends the first chroma row and 19 the second. Both come from red pixels alone, so
    // they must match exactly.
    EXPECT_EQ(out.u[9], red.u[0]);
    EXPECT_EQ(out.v[19], red.v[0]);
}

TEST(Rgb32ToYuv420, TheFastPathGivesThePlainPathsNumbers)
{
    // The fixed seed draws the same pictures on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // Widths sit just below, on and just above 8, 16, 32 and 64, where leftover pixels begin or
    // vanish. Heights 1 and 3 end in a chroma row fed by a single picture row.
    for (const int width : { 1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 1920 })
        for (const int height : { 1, 2, 3, 8 }) {
            QImage picture(width, height, QImage::Format_RGB32);
            // The bound is exclusive, so colours run from 0 to 0xffffff and the alpha byte stays
            // 0xff.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    picture.setPixel(x, y, 0xff000000u | random.bounded(0x1000000u));
            for (const auto matrix : { Rgb32ToYuv420::Matrix::Bt601, Rgb32ToYuv420::Matrix::Bt709 })
                for (const bool fullRange : { false, true }) {
                    const Rgb32ToYuv420 converter(matrix, fullRange);
                    const Converted fast = converted(picture, converter);
                    const Converted plain = converted(picture, converter, true);
                    // Whole planes are compared with no tolerance: a rounding difference of 1 in
                    // one sample fails.
                    EXPECT_EQ(fast.y, plain.y) << width << "×" << height;
                    EXPECT_EQ(fast.u, plain.u) << width << "×" << height;
                    EXPECT_EQ(fast.v, plain.v) << width << "×" << height;
                }
        }
}
