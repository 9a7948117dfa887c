/*
 * Writes, encodes and reads pictures through ImageIO and compares pixels, sizes, resolutions and
 * error codes with what went in. Sound pictures come from testPicture; damaged or oversized ones
 * are made by patching an encoded picture or by bmpFile and gifWithSizes, which build headers an
 * encoder would not. Files live under pathInHome, and some names are used again within a test, so
 * each write has to replace the previous contents. ImageIO::write returns an error that is false
 * on success, so ASSERT_FALSE around it means that the write worked, while the reading methods are
 * asked with ok().
 */
#include "platform/graphics/ImageIO.h"

#include "testsupport/CraftedImageFiles.h"
#include "testsupport/TemporaryHome.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::ImageFileFormat;
using platform::ImageIO;
using platform::ImageWriteOptions;

using testsupport::pathInHome;

namespace {

// Flat areas, a gradient and a few hard edges.
QImage testPicture(int width = 64, int height = 48, bool alpha = false)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(alpha ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    // The top half is an opaque gradient in either mode; with alpha, the rest is clear but for one
    // block at half opacity. Red climbs with x, to 63 × 255 / 64 = 251 at the default width.
    for (int x = 0; x < width; ++x)
        painter.fillRect(x, 0, 1, height / 2, QColor(x * 255 / width, 80, 160));
    painter.fillRect(4, height / 2 + 4, width / 3, height / 4, QColor(200, 30, 30, alpha ? 128 : 255));
    painter.end();
    return image;
}

// Opening for writing empties an earlier file of that name, and the destructor closes the file, so
// its bytes can be read by path on return. The ASSERT leaves only this helper, not the calling
// test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The mean absolute difference per colour channel, from 0 to 255, without alpha: pixels that each
// differ by 6 in red alone give 2.0. The loops follow a's size, so b must be at least as large.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    return total / (3.0 * x.width() * x.height());
}

using testsupport::bmpFile;
using testsupport::gifWithSizes;
using testsupport::kBmpRgb;
using testsupport::kBmpRle8;
using testsupport::kTinyGif;

} // namespace

TEST(ImageIO, LosslessFormatsRoundTripPixelsAndResolution)
{
    for (ImageFileFormat format : { ImageFileFormat::PNG, ImageFileFormat::TIFF, ImageFileFormat::BMP }) {
        // The name has no suffix, so only the contents can tell read which format it has.
        const QString path = pathInHome(QStringLiteral("picture-%1").arg(int(format)));
        const QImage picture = testPicture();
        ASSERT_FALSE(ImageIO::write(picture, path, format, { .pixelsPerInch = 144.0 }))
            << int(format);
        const auto read = ImageIO::read(path);
        ASSERT_TRUE(read.ok()) << int(format) << qPrintable(read.error().localizedDescription());
        EXPECT_EQ(read->convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32))
            << int(format);
        // PNG and BMP keep whole pixels per metre: 144 / 0.0254 = 5669.3 is stored as 5669, or
        // 143.99 per inch, so this equality also needs that rounding undone.
        EXPECT_EQ(ImageIO::resolution(*read), QSizeF(144, 144)) << int(format);
    }
}

TEST(ImageIO, PngKeepsTransparency)
{
    const QImage picture = testPicture(32, 32, true);
    const auto data = ImageIO::encode(picture, ImageFileFormat::PNG);
    ASSERT_TRUE(data.ok());
    const auto read = ImageIO::readData(*data);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->hasAlphaChannel());
    // PNG holds straight alpha, yet the round trip can be exact: red 200 at alpha 128 is 100
    // premultiplied, 199 when divided out and 100 again once multiplied.
    EXPECT_EQ(read->convertToFormat(QImage::Format_ARGB32_Premultiplied), picture);
}

TEST(ImageIO, ResolutionDefaultsTo72)
{
    // An image made in memory has none of its own; it is written and read as 72.
    const auto data = ImageIO::encode(testPicture(), ImageFileFormat::PNG);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(ImageIO::resolution(*ImageIO::readData(*data)), QSizeF(72, 72));
    EXPECT_EQ(ImageIO::resolution(QImage(4, 4, QImage::Format_RGB32)), QSizeF(72, 72));
    QImage scaled(4, 4, QImage::Format_RGB32);
    ImageIO::setResolution(scaled, 216);
    EXPECT_EQ(ImageIO::resolution(scaled), QSizeF(216, 216));
}

TEST(ImageIO, JpegQualityTradesSizeForFidelity)
{
    const QImage picture = testPicture(256, 192);
    const auto low = ImageIO::encode(picture, ImageFileFormat::JPEG, { .quality = 0.1, .pixelsPerInch = {} });
    const auto high = ImageIO::encode(picture, ImageFileFormat::JPEG,
                                      { .quality = 0.95, .pixelsPerInch = 300.0 });
    ASSERT_TRUE(low.ok());
    ASSERT_TRUE(high.ok());
    EXPECT_LT(low->size() * 2, high->size());
    const auto lowImage = ImageIO::readData(*low);
    const auto highImage = ImageIO::readData(*high);
    ASSERT_TRUE(lowImage.ok());
    ASSERT_TRUE(highImage.ok());
    // The good picture may be off by 2 levels of 255 on average; the poor one only has to be
    // worse, with no bound of its own.
    EXPECT_LT(meanDifference(*highImage, picture), 2.0);
    EXPECT_GT(meanDifference(*lowImage, picture), meanDifference(*highImage, picture));
    EXPECT_EQ(ImageIO::resolution(*highImage), QSizeF(300, 300));
}

// A photo stored on its side with the turn in its header: its size as shown,
// as the upright picture has it, without decoding it.
TEST(ImageIO, UprightPixelSizeFollowsTheTurnTheFileAsksFor)
{
    const QString path = pathInHome(QStringLiteral("turned.jpg"));
    QByteArray jpeg = ImageIO::encode(testPicture(40, 20), ImageFileFormat::JPEG).value();
    // An Exif header whose one tag, the orientation, says "turn right".
    const QByteArray exif = QByteArray::fromHex("ffe10022") + QByteArray("Exif\0\0", 6)
        + QByteArray::fromHex("4d4d002a00000008"
                              "0001"
                              "011200030000000100060000"
                              "00000000");
    // Offset 2 is just behind the start-of-image marker, so the tag comes ahead of the segments
    // the encoder wrote.
    jpeg.insert(2, exif);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    // file stays in scope while the next lines read by path, so it is closed here; otherwise
    // buffered bytes might not be on disk yet.
    file.close();
    // The plain size is the stored one and ignores the tag; the two upright calls must agree on
    // the swapped sides.
    EXPECT_EQ(ImageIO::readPixelSize(path).value(), QSize(40, 20));
    EXPECT_EQ(ImageIO::readUprightPixelSize(path).value(), QSize(20, 40));
    EXPECT_EQ(ImageIO::readUpright(path).value().size(), QSize(20, 40));
    EXPECT_FALSE(ImageIO::readUprightPixelSize(pathInHome(QStringLiteral("absent.jpg"))).ok());
}

TEST(ImageIO, ThumbnailFitsTheLongerSide)
{
    const QString path = pathInHome(QStringLiteral("wide.png"));
    ASSERT_FALSE(ImageIO::write(testPicture(1024, 512), path, ImageFileFormat::PNG));
    EXPECT_EQ(ImageIO::readPixelSize(path).value(), QSize(1024, 512));
    const auto thumbnail = ImageIO::readThumbnail(path, 128);
    ASSERT_TRUE(thumbnail.ok());
    EXPECT_EQ(thumbnail->size(), QSize(128, 64));
    const auto tall = pathInHome(QStringLiteral("tall.jpg"));
    ASSERT_FALSE(ImageIO::write(testPicture(300, 900), tall, ImageFileFormat::JPEG));
    // The limit goes to the height, the longer side, and the width follows: 300 × 250 / 900 =
    // 83.3, taken as 83.
    EXPECT_EQ(ImageIO::readThumbnail(tall, 250)->size(), QSize(83, 250));
    // Smaller images keep their size.
    EXPECT_EQ(ImageIO::readThumbnail(path, 2000)->size(), QSize(1024, 512));
}

TEST(ImageIO, ReadsGif)
{
    const auto image = ImageIO::readData(kTinyGif);
    ASSERT_TRUE(image.ok()) << qPrintable(image.error().localizedDescription());
    EXPECT_EQ(image->size(), QSize(1, 1));
}

TEST(ImageIO, DamagedFilesAreErrors)
{
    // Each format, cut short at several points and with bytes flipped.
    QList<QPair<QString, QByteArray>> files;
    for (ImageFileFormat format : { ImageFileFormat::PNG, ImageFileFormat::JPEG,
                                    ImageFileFormat::TIFF, ImageFileFormat::BMP }) {
        const QByteArray data = ImageIO::encode(testPicture(), format).value();
        for (double fraction : { 0.05, 0.3, 0.6, 0.95 })
            files.append({ QStringLiteral("format %1 cut at %2").arg(int(format)).arg(fraction),
                           data.left(qsizetype(data.size() * fraction)) });
        QByteArray corrupt = data;
        // Starting at 16 leaves the signature at the front whole, so the format can still be
        // recognised and its decoder has to notice the damage. XOR with a value other than 0
        // changes each byte it touches.
        for (qsizetype i = 16; i < corrupt.size(); i += 29)
            corrupt[i] = char(corrupt[i] ^ 0x5a);
        files.append({ QStringLiteral("format %1 corrupt").arg(int(format)), corrupt });
    }
    files.append({ QStringLiteral("gif cut short"), kTinyGif.left(kTinyGif.size() - 4) });
    files.append({ QStringLiteral("text"), QByteArray("just some words, not an image\n") });
    files.append({ QStringLiteral("empty"), QByteArray() });

    for (const auto &[what, bytes] : files) {
        const QString path = pathInHome(QStringLiteral("damaged"));
        writeBytes(path, bytes);
        const auto image = ImageIO::read(path);
        EXPECT_FALSE(image.ok()) << qPrintable(what);
        EXPECT_EQ(image.error().domain(), platform::kImageIOErrorDomain);
        // Either code will do, since plain text and an empty file have no image signature, while a
        // cut file may still be recognised.
        EXPECT_TRUE(image.error().code() == platform::kImageIOInvalidData
                    || image.error().code() == platform::kImageIOUnknownFormat)
            << qPrintable(what) << " code " << image.error().code();
        EXPECT_FALSE(ImageIO::readThumbnail(path, 16).ok()) << qPrintable(what);
    }
}

TEST(ImageIO, AbsurdDimensionsAreRefusedBeforeDecoding)
{
    // A JPEG whose frame header promises 60000 × 60000 pixels.
    QByteArray jpeg = ImageIO::encode(testPicture(8, 8), ImageFileFormat::JPEG).value();
    // Height and width lie 5 and 7 bytes from here, behind the marker, a two-byte length and one
    // byte of precision. 60000 is ea60 in hex, so each field gets ea and then 60.
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    ASSERT_GT(frame, 0);
    for (int field : { 5, 7 }) { // height, width: big-endian 16 bits
        jpeg[frame + field] = char(60000 >> 8);
        jpeg[frame + field + 1] = char(60000 & 0xff);
    }
    // The compressed data is still that of 8 × 8 pixels, so this code, rather than the one for
    // damage, shows that the size was judged first.
    EXPECT_EQ(ImageIO::readData(jpeg).error().code(), platform::kImageIOTooLarge);

    // Headers whose sizes only the decoder finds too large fail as damaged.
    QByteArray gif = kTinyGif;
    gif[6] = gif[7] = gif[8] = gif[9] = char(0xff); // a 65535 × 65535 screen
    QByteArray bmp = ImageIO::encode(testPicture(8, 8), ImageFileFormat::BMP).value();
    // BMP stores its lowest byte first: 30000 is 7530 in hex, so the four bytes become 30, 75, 00,
    // 00.
    const quint32 side = 30000;
    for (int offset : { 18, 22 }) // width and height
        for (int i = 0; i < 4; ++i)
            bmp[offset + i] = char((side >> (8 * i)) & 0xff);
    for (const QByteArray &bytes : { gif, bmp })
        EXPECT_FALSE(ImageIO::readData(bytes).ok());
}

TEST(ImageIO, MissingFilesAndFoldersAreNotReadable)
{
    // The second path is a folder that exists but cannot be read as a file; it must give the same
    // code as an absent file, with the path in the error.
    for (const QString &path : { pathInHome(QStringLiteral("absent.png")), testsupport::currentHome().path() }) {
        EXPECT_EQ(ImageIO::read(path).error().code(), platform::kImageIOFileNotReadable);
        EXPECT_EQ(ImageIO::read(path).error().userInfo().value(platform::kFilePathErrorKey), path);
    }
    EXPECT_FALSE(ImageIO::readPixelSize(pathInHome(QStringLiteral("absent.png"))).ok());
}

TEST(ImageIO, FailedWriteKeepsThePreviousFile)
{
    const QString path = pathInHome(QStringLiteral("kept.png"));
    ASSERT_FALSE(ImageIO::write(testPicture(), path, ImageFileFormat::PNG));
    // Taken before the failing writes and compared after them, which catches a write that empties
    // the file before it knows it will succeed.
    const QByteArray before = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    EXPECT_EQ(ImageIO::write(QImage(), path, ImageFileFormat::PNG).code(), platform::kImageIOWriteFailed);
    // GIF sides are 16-bit.
    EXPECT_EQ(ImageIO::write(QImage(70000, 1, QImage::Format_RGB32), path, ImageFileFormat::GIF).code(),
              platform::kImageIOWriteFailed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(ImageIO::write(testPicture(), pathInHome(QStringLiteral("no/such/folder/x.png")),
                             ImageFileFormat::PNG)
                  .code(),
              platform::kImageIOWriteFailed);
}

TEST(ImageIO, BmpShorterThanItsRowsIsIncomplete)
{
    // Each file's header counts only the bytes it holds, but its rows need more.
    struct Case
    {
        const char *what;
        QByteArray bmp;
    };
    // BMP rows are padded to multiples of 4 bytes. 16 pixels of 24 bits take 48 bytes, so half of
    // 16 × 48 is eight rows; one pixel of 1 bit still takes 4 bytes, so eight rows need 32, not 8;
    // three pixels of 24 bits take 9, padded to 12, so 3 × 12 lacks the fourth row.
    const Case cases[] = {
        { "half of the rows", bmpFile(16, 16, 24, kBmpRgb, {}, QByteArray(16 * 48 / 2, '\x7f')) },
        { "rows without their padding", bmpFile(1, 8, 1, kBmpRgb, QByteArray(8, '\0'), QByteArray(8, '\0')) },
        { "top-down rows, one short", bmpFile(3, -4, 24, kBmpRgb, {}, QByteArray(3 * 12, '\x7f')) },
        { "no pixels at all", bmpFile(4, 4, 32, kBmpRgb, {}, {}) },
    };
    for (const Case &c : cases) {
        const auto image = ImageIO::readData(c.bmp);
        ASSERT_FALSE(image.ok()) << c.what;
        EXPECT_EQ(image.error().code(), platform::kImageIOInvalidData) << c.what;
    }
    // Complete, each of them reads.
    for (const QByteArray &bmp : { bmpFile(16, 16, 24, kBmpRgb, {}, QByteArray(16 * 48, '\x7f')),
                                   bmpFile(1, 8, 1, kBmpRgb, QByteArray(8, '\0'), QByteArray(32, '\0')),
                                   bmpFile(3, -4, 24, kBmpRgb, {}, QByteArray(4 * 12, '\x7f')) })
        EXPECT_TRUE(ImageIO::readData(bmp).ok());
}

TEST(ImageIO, PixelsADecoderLeavesOutAreClearedNotLeftOver)
{
    // A run-length BMP whose stream ends after four pixels of its bottom row:
    // the rest must read as colour 0, not as whatever the memory held before.
    QByteArray palette(256 * 4, '\0');
    palette[0] = char(30); // blue, green, red
    palette[1] = char(20);
    palette[2] = char(10);
    // Colour 5 becomes pure red, while colour 0 is (10, 20, 30) rather than black, so pixels that
    // were merely zeroed after conversion to RGB would fail too.
    palette[5 * 4 + 2] = char(255);
    const QByteArray stream = QByteArray::fromHex("04050001"); // four of colour 5, end of bitmap
    const QByteArray bmp = bmpFile(64, 64, 8, kBmpRle8, palette, stream);
    // Whether freed memory is handed out again is up to the allocator, so several tries make
    // leftovers likelier to show. The vector holds 4096 bytes, one per 8-bit pixel, and is freed
    // just before the read.
    for (int attempt = 0; attempt < 4; ++attempt) {
        {
            // Memory of the image's size, last used for something else.
            const std::vector<char> used(64 * 64, char(0xab));
        }
        const auto image = ImageIO::readData(bmp);
        ASSERT_TRUE(image.ok()) << qPrintable(image.error().localizedDescription());
        ASSERT_EQ(image->size(), QSize(64, 64));
        // These BMP rows run from the bottom up, so the stream's first four pixels land at y = 63.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(image->pixel(x, y), y == 63 && x < 4 ? qRgb(255, 0, 0) : qRgb(10, 20, 30))
                    << x << "," << y;
    }
}

TEST(ImageIO, SizesAreThoseTheDecoderMakes)
{
    // Each of these headers understates what its decoder would allocate, or
    // promises far more pixels than so few bytes can honestly hold.
    struct Case
    {
        const char *what;
        QByteArray data;
        qint64 code;
    };
    // The sizes hide in different places: −200000 passes a plain upper limit until its sign is
    // dropped, and frames of 0 × 2 and 1 × 1 stand on screens of 268 and 240 million pixels. The
    // run-length BMP claims 144 million pixels with two bytes of stream. A side of zero counts as
    // damage instead, hence the other code.
    const Case cases[] = {
        { "a top-down BMP taller than any side", bmpFile(1, -200000, 24, kBmpRgb, {}, QByteArray(4, '\0')),
          platform::kImageIOTooLarge },
        { "a GIF whose first frame is 0 × 2 on a large screen",
          gifWithSizes(QSize(16383, 16383), QSize(0, 2)), platform::kImageIOTooLarge },
        { "a GIF whose frame is smaller than its screen",
          gifWithSizes(QSize(16000, 15000), QSize(1, 1)), platform::kImageIOTooLarge },
        { "a run-length BMP that could skip to any size",
          bmpFile(12000, 12000, 8, kBmpRle8, QByteArray(1024, '\0'), QByteArray::fromHex("0001")),
          platform::kImageIOTooLarge },
        { "a BMP without width", bmpFile(0, 16, 24, kBmpRgb, {}, QByteArray(64, '\0')),
          platform::kImageIOInvalidData },
        { "a GIF without height", gifWithSizes(QSize(1, 0), QSize(1, 0)), platform::kImageIOInvalidData },
    };
    for (const Case &c : cases) {
        // Reading from memory and making a thumbnail from a file must refuse with the same code,
        // so neither way in skips the check.
        EXPECT_EQ(ImageIO::readData(c.data).error().code(), c.code) << c.what;
        const QString path = pathInHome(QStringLiteral("bomb"));
        writeBytes(path, c.data);
        EXPECT_EQ(ImageIO::readThumbnail(path, 64).error().code(), c.code) << c.what;
    }
    // A GIF's size is its screen's, whatever its first frame covers.
    const QString path = pathInHome(QStringLiteral("screen.gif"));
    writeBytes(path, gifWithSizes(QSize(3000, 2000), QSize(1, 1)));
    // Six million pixels are within the limit that refuses 16000 × 15000 above, though the frame
    // is 1 × 1 in both.
    EXPECT_EQ(ImageIO::readPixelSize(path).value(), QSize(3000, 2000));
    EXPECT_EQ(ImageIO::read(path)->size(), QSize(3000, 2000));
}

TEST(ImageIO, TopDownBmpKeepsItsRowOrder)
{
    // Two rows stored top down: red, then blue (blue, green, red bytes, padded).
    const QByteArray bmp = bmpFile(1, -2, 24, kBmpRgb, {}, QByteArray::fromHex("0000ff00ff000000"));
    const auto image = ImageIO::readData(bmp);
    ASSERT_TRUE(image.ok()) << qPrintable(image.error().localizedDescription());
    // Treating the rows as bottom up would put blue here.
    EXPECT_EQ(image->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image->pixel(0, 1), qRgb(0, 0, 255));
    const QString path = pathInHome(QStringLiteral("top-down.bmp"));
    writeBytes(path, bmp);
    // The minus sign of the stored height gives only the row order; the size reported is positive.
    EXPECT_EQ(ImageIO::readPixelSize(path).value(), QSize(1, 2));
}
