#include "platform/graphics/ImageIO.h"

#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using platform::ImageFileFormat;
using platform::ImageIO;
using platform::ImageWriteOptions;

namespace {

QString pathFor(const QString &name)
{
    return QDir(testsupport::currentHome().path()).filePath(name);
}

// Flat areas, a gradient and a few hard edges.
QImage testPicture(int width = 64, int height = 48, bool alpha = false)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(alpha ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    for (int x = 0; x < width; ++x)
        painter.fillRect(x, 0, 1, height / 2, QColor(x * 255 / width, 80, 160));
    painter.fillRect(4, height / 2 + 4, width / 3, height / 4, QColor(200, 30, 30, alpha ? 128 : 255));
    painter.end();
    return image;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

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

// A 1 × 1 GIF (Qt reads GIF but cannot write it).
const QByteArray kTinyGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

} // namespace

TEST(ImageIO, LosslessFormatsRoundTripPixelsAndResolution)
{
    for (ImageFileFormat format : {ImageFileFormat::PNG, ImageFileFormat::TIFF, ImageFileFormat::BMP}) {
        const QString path = pathFor(QStringLiteral("picture-%1").arg(int(format)));
        const QImage picture = testPicture();
        ASSERT_FALSE(ImageIO::write(picture, path, format, {.pixelsPerInch = 144.0}))
            << int(format);
        const auto read = ImageIO::read(path);
        ASSERT_TRUE(read.ok()) << int(format) << qPrintable(read.error().localizedDescription());
        EXPECT_EQ(read->convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32))
            << int(format);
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
    const auto low = ImageIO::encode(picture, ImageFileFormat::JPEG, {.quality = 0.1, .pixelsPerInch = {}});
    const auto high = ImageIO::encode(picture, ImageFileFormat::JPEG,
                                      {.quality = 0.95, .pixelsPerInch = 300.0});
    ASSERT_TRUE(low.ok());
    ASSERT_TRUE(high.ok());
    EXPECT_LT(low->size() * 2, high->size());
    const auto lowImage = ImageIO::readData(*low);
    const auto highImage = ImageIO::readData(*high);
    ASSERT_TRUE(lowImage.ok());
    ASSERT_TRUE(highImage.ok());
    EXPECT_LT(meanDifference(*highImage, picture), 2.0);
    EXPECT_GT(meanDifference(*lowImage, picture), meanDifference(*highImage, picture));
    EXPECT_EQ(ImageIO::resolution(*highImage), QSizeF(300, 300));
}

TEST(ImageIO, ThumbnailFitsTheLongerSide)
{
    const QString path = pathFor(QStringLiteral("wide.png"));
    ASSERT_FALSE(ImageIO::write(testPicture(1024, 512), path, ImageFileFormat::PNG));
    EXPECT_EQ(ImageIO::readPixelSize(path).value(), QSize(1024, 512));
    const auto thumbnail = ImageIO::readThumbnail(path, 128);
    ASSERT_TRUE(thumbnail.ok());
    EXPECT_EQ(thumbnail->size(), QSize(128, 64));
    const auto tall = pathFor(QStringLiteral("tall.jpg"));
    ASSERT_FALSE(ImageIO::write(testPicture(300, 900), tall, ImageFileFormat::JPEG));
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

TEST(ImageIO, GifCannotBeWritten)
{
    EXPECT_FALSE(ImageIO::canWrite(ImageFileFormat::GIF));
    const auto data = ImageIO::encode(testPicture(), ImageFileFormat::GIF);
    EXPECT_EQ(data.error().code(), platform::kImageIONotWritable);
}

TEST(ImageIO, DamagedFilesAreErrors)
{
    // Each format, cut short at several points and with bytes flipped.
    QList<QPair<QString, QByteArray>> files;
    for (ImageFileFormat format : {ImageFileFormat::PNG, ImageFileFormat::JPEG,
                                   ImageFileFormat::TIFF, ImageFileFormat::BMP}) {
        const QByteArray data = ImageIO::encode(testPicture(), format).value();
        for (double fraction : {0.05, 0.3, 0.6, 0.95})
            files.append({QStringLiteral("format %1 cut at %2").arg(int(format)).arg(fraction),
                          data.left(qsizetype(data.size() * fraction))});
        QByteArray corrupt = data;
        for (qsizetype i = 16; i < corrupt.size(); i += 29)
            corrupt[i] = char(corrupt[i] ^ 0x5a);
        files.append({QStringLiteral("format %1 corrupt").arg(int(format)), corrupt});
    }
    files.append({QStringLiteral("gif cut short"), kTinyGif.left(kTinyGif.size() - 4)});
    files.append({QStringLiteral("text"), QByteArray("just some words, not an image\n")});
    files.append({QStringLiteral("empty"), QByteArray()});

    for (const auto &[what, bytes] : files) {
        const QString path = pathFor(QStringLiteral("damaged"));
        writeBytes(path, bytes);
        const auto image = ImageIO::read(path);
        EXPECT_FALSE(image.ok()) << qPrintable(what);
        EXPECT_EQ(image.error().domain(), platform::kImageIOErrorDomain);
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
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    ASSERT_GT(frame, 0);
    for (int field : {5, 7}) { // height, width: big-endian 16 bits
        jpeg[frame + field] = char(60000 >> 8);
        jpeg[frame + field + 1] = char(60000 & 0xff);
    }
    EXPECT_EQ(ImageIO::readData(jpeg).error().code(), platform::kImageIOTooLarge);

    // Headers whose sizes only the decoder finds too large fail as damaged.
    QByteArray gif = kTinyGif;
    gif[6] = gif[7] = gif[8] = gif[9] = char(0xff); // a 65535 × 65535 screen
    QByteArray bmp = ImageIO::encode(testPicture(8, 8), ImageFileFormat::BMP).value();
    const quint32 side = 30000;
    for (int offset : {18, 22}) // width and height
        for (int i = 0; i < 4; ++i)
            bmp[offset + i] = char((side >> (8 * i)) & 0xff);
    for (const QByteArray &bytes : {gif, bmp})
        EXPECT_FALSE(ImageIO::readData(bytes).ok());
}

TEST(ImageIO, MissingFilesAndFoldersAreNotReadable)
{
    for (const QString &path : {pathFor(QStringLiteral("absent.png")), testsupport::currentHome().path()}) {
        EXPECT_EQ(ImageIO::read(path).error().code(), platform::kImageIOFileNotReadable);
        EXPECT_EQ(ImageIO::read(path).error().userInfo().value(platform::kFilePathErrorKey), path);
    }
    EXPECT_FALSE(ImageIO::readPixelSize(pathFor(QStringLiteral("absent.png"))).ok());
}

TEST(ImageIO, FailedWriteKeepsThePreviousFile)
{
    const QString path = pathFor(QStringLiteral("kept.png"));
    ASSERT_FALSE(ImageIO::write(testPicture(), path, ImageFileFormat::PNG));
    const QByteArray before = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    EXPECT_EQ(ImageIO::write(QImage(), path, ImageFileFormat::PNG).code(), platform::kImageIOWriteFailed);
    EXPECT_EQ(ImageIO::write(testPicture(), path, ImageFileFormat::GIF).code(), platform::kImageIONotWritable);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(ImageIO::write(testPicture(), pathFor(QStringLiteral("no/such/folder/x.png")),
                             ImageFileFormat::PNG)
                  .code(),
              platform::kImageIOWriteFailed);
}
