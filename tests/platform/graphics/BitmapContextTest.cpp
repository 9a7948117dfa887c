/*
 * Creates bitmaps of both pixel formats and checks their memory directly as well as through
 * makeImage. Drawing uses a bottom-left origin while memory starts with the top row, so the tests
 * turn y around when they index into data. Rows may be longer than their pixels, which is why
 * offsets are computed from bytesPerRow and not from the width.
 */
#include "platform/graphics/BitmapContext.h"

#include "platform/graphics/ImageIO.h"
#include "testsupport/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::BitmapContext;
using platform::BitmapFormat;

TEST(BitmapContext, RowLayouts)
{
    struct Case
    {
        QSize size;
        BitmapFormat format;
        // Colour rows take four bytes per pixel, rounded up to a multiple of 64: 100 pixels need
        // 400 and get 448, and 17 need 68 and get 128. Grey rows are not padded, so 101 pixels
        // take 101 bytes.
        qsizetype bytesPerRow;
    };
    for (const Case &c : { Case { { 100, 50 }, BitmapFormat::PremultipliedARGB32, 448 },
                           Case { { 100, 50 }, BitmapFormat::Gray8, 100 },
                           Case { { 1, 1 }, BitmapFormat::PremultipliedARGB32, 64 },
                           Case { { 16, 3 }, BitmapFormat::PremultipliedARGB32, 64 },
                           Case { { 17, 3 }, BitmapFormat::PremultipliedARGB32, 128 },
                           Case { { 101, 7 }, BitmapFormat::Gray8, 101 } }) {
        auto bitmap = BitmapContext::create(c.size, c.format);
        ASSERT_TRUE(bitmap) << c.size.width();
        EXPECT_EQ(bitmap->bytesPerRow(), c.bytesPerRow) << c.size.width();
        EXPECT_EQ(BitmapContext::bytesPerRow(c.size.width(), c.format), c.bytesPerRow);
        EXPECT_EQ(bitmap->width(), c.size.width());
        EXPECT_EQ(bitmap->height(), c.size.height());
        EXPECT_EQ(bitmap->format(), c.format);
        // Zero-filled: transparent colour, black grey.
        const uchar *data = bitmap->data();
        // Runs over the padding at the end of each row too.
        EXPECT_TRUE(std::all_of(data, data + c.bytesPerRow * c.size.height(),
                                [](uchar byte) { return byte == 0; }));
    }
}

TEST(BitmapContext, RefusesSizesItCannotHold)
{
    // 40000 x 10 would take just 1.6 million bytes, so it is its width that is refused. 30000 x
    // 30000 would take 3.6 billion.
    for (QSize size : { QSize(0, 10), QSize(10, 0), QSize(-5, 5), QSize(40000, 10),
                        QSize(30000, 30000) })
        EXPECT_FALSE(BitmapContext::create(size, BitmapFormat::PremultipliedARGB32))
            << size.width() << "x" << size.height();
}

TEST(BitmapContext, DrawingLandsInItsOwnMemory)
{
    auto bitmap = BitmapContext::create(QSize(10, 4), BitmapFormat::PremultipliedARGB32);
    ASSERT_TRUE(bitmap);
    bitmap->setFillColor(QColor(255, 0, 0, 128));
    bitmap->fillRect(QRectF(0, 0, 1, 1)); // the bottom-left pixel
    // Row 3 of 4 in memory is the lowest on the page. The pixels are read as native 32-bit words,
    // so the check does not depend on byte order.
    const auto *lastRow = reinterpret_cast<const quint32 *>(bitmap->data() + bitmap->bytesPerRow() * 3);
    EXPECT_EQ(lastRow[0], 0x80800000u); // premultiplied 0xAARRGGBB
    EXPECT_EQ(lastRow[1], 0u);
}

TEST(BitmapContext, GreyBitmapDrawsLevels)
{
    auto bitmap = BitmapContext::create(QSize(9, 5), BitmapFormat::Gray8);
    ASSERT_TRUE(bitmap);
    bitmap->setShouldAntialias(false);
    bitmap->setFillColor(Qt::white);
    // With a height of 5, the rectangle's y from 0 to 2 is memory rows 4 and 3, and x from 0 to 3
    // is columns 0 to 2.
    bitmap->fillRect(QRectF(0, 0, 3, 2));
    const uchar *data = bitmap->data();
    const qsizetype row = bitmap->bytesPerRow();
    EXPECT_EQ(data[4 * row + 0], 255); // bottom row
    EXPECT_EQ(data[3 * row + 2], 255);
    EXPECT_EQ(data[3 * row + 3], 0);
    EXPECT_EQ(data[2 * row + 0], 0);
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(pixelprobe::at(image, 1, 1), QColor(Qt::white));
}

TEST(BitmapContext, ImageCarriesTheResolution)
{
    auto bitmap = BitmapContext::create(QSize(8, 8), BitmapFormat::PremultipliedARGB32);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(platform::ImageIO::resolution(bitmap->makeImage()), QSizeF(72, 72));
    bitmap->setResolution(144);
    const QImage image = bitmap->makeImage();
    // 144 dots per inch are 5669.29 per metre, stored as a whole number. Read back, that is
    // 143.99, so ImageIO::resolution has to round to return 144.
    EXPECT_EQ(image.dotsPerMeterX(), 5669);
    EXPECT_EQ(platform::ImageIO::resolution(image), QSizeF(144, 144));
    // A new bitmap's image is fully transparent.
    EXPECT_TRUE(pixelprobe::inkBounds(image).isNull());
    // The image is a copy: later drawing does not change it.
    bitmap->fillRect(QRectF(0, 0, 8, 8));
    EXPECT_TRUE(pixelprobe::inkBounds(image).isNull());
}
