/*
 * Checks GIF output by encoding generated images in memory, decoding the bytes again and comparing
 * pixels, so encoder and decoder are exercised together. Striped images with a known colour count
 * probe the palette limit, while a gradient with far more colours forces a reduction and is judged
 * by average error. The last test takes the file path instead, writing to disk and reading back.
 */
#include "platform/graphics/ImageIO.h"

#include "testsupport/PixelProbe.h"
#include "testsupport/TemporaryHome.h"

#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

using platform::ImageFileFormat;
using platform::ImageIO;

namespace {

// `colours` distinct opaque colours in vertical stripes, and a transparent
// band along the bottom.
QImage stripes(int colours, bool transparentBand)
{
    // Each colour is two pixels wide and the height is fixed at 20, so 10 colours give a 20x20
    // image. Blue equals the stripe number, which keeps up to 256 stripes distinct even where red
    // and green wrap.
    QImage image(colours * 2, 20, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int c = x / 2;
            // Rows 16 to 19 form the clear band, leaving 16 opaque rows that still show every
            // colour.
            const bool clear = transparentBand && y >= 16;
            image.setPixel(x, y, clear ? qRgba(0, 0, 0, 0) : qRgb((c * 37) % 256, (c * 11) % 256, c % 256));
        }
    }
    return image;
}

QImage decodedGif(const QImage &image)
{
    const auto data = ImageIO::encode(image, ImageFileFormat::GIF);
    // ASSERT macros can't be used in a function that returns a value, so a failure is recorded
    // here and a null image returned; the callers' size assertions then stop the test.
    EXPECT_TRUE(data.ok()) << qPrintable(data.error().localizedDescription());
    if (!data.ok())
        return {};
    EXPECT_TRUE(data->startsWith("GIF89a"));
    const auto read = ImageIO::readData(*data);
    EXPECT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    // A common 32-bit format lets callers compare alpha and colour directly, whatever format the
    // decoder returned.
    return read.ok() ? read->convertToFormat(QImage::Format_ARGB32) : QImage();
}

} // namespace

// Up to 256 colours come back exactly, whatever the transparent pixels take;
// with all 256 taken, transparency still gets its own index and the other
// pixels stay close to theirs.
TEST(ImageIOGif, FewColoursComeBackExactlyAndTransparentPixelsStayTransparent)
{
    struct Case
    {
        const char *name;
        int colours;
        bool transparent;
        bool exact;
    };
    const Case cases[] = {
        { "200 colours", 200, false, true },
        { "255 colours and transparency", 255, true, true },
        { "256 colours", 256, false, true },
        { "256 colours and transparency", 256, true, false },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QImage original = stripes(test.colours, test.transparent);
        const QImage decoded = decodedGif(original);
        // Must come before the loops, which read the decoded image at the original's coordinates.
        ASSERT_EQ(decoded.size(), original.size());
        int mismatched = 0;
        for (int y = 0; y < original.height(); ++y) {
            for (int x = 0; x < original.width(); ++x) {
                const QRgb want = original.pixel(x, y);
                const QRgb got = decoded.pixel(x, y);
                // Only alpha matters for a clear pixel; its stored colour may differ.
                if (qAlpha(want) == 0) {
                    EXPECT_EQ(qAlpha(got), 0) << x << "," << y;
                    continue;
                }
                EXPECT_EQ(qAlpha(got), 255);
                // Counted rather than failed at once, because the last case expects an exact
                // number of differences: one stripe, 2 columns by 16 opaque rows, so 32.
                if (got != want)
                    ++mismatched;
            }
        }
        // One colour of 256 gives way to its nearest neighbour.
        EXPECT_EQ(mismatched, test.exact ? 0 : 2 * 16);
    }
}

TEST(ImageIOGif, ManyColoursAreDitheredInto256)
{
    QImage photo(120, 80, QImage::Format_RGB32);
    // Red and green together identify x and y, so all 9600 pixels differ in colour.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) % 256));
    ASSERT_GT(pixelprobe::distinctColours(photo), 256);
    const QImage decoded = decodedGif(photo);
    ASSERT_EQ(decoded.size(), photo.size());
    EXPECT_LE(pixelprobe::distinctColours(decoded), 256);
    double difference = 0;
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb a = photo.pixel(x, y);
            const QRgb b = decoded.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    // The mean error per channel, on a 0 to 255 scale; single pixels may be further off.
    EXPECT_LT(difference / (3.0 * photo.width() * photo.height()), 24.0);
}

TEST(ImageIOGif, IsWrittenToAFile)
{
    EXPECT_TRUE(ImageIO::canWrite(ImageFileFormat::GIF));
    const QString path = testsupport::pathInHome(QStringLiteral("stripes.gif"));
    // A false result from write means success here.
    ASSERT_FALSE(ImageIO::write(stripes(10, true), path, ImageFileFormat::GIF));
    const auto read = ImageIO::read(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->size(), QSize(20, 20));
}
