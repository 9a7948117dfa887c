// PNG files written on every core, read back by three decoders that share no
// code with the writer: libpng, Qt's reader and spng (which checks every
// chunk's CRC and the stream's Adler-32).

#include "platform/graphics/ImageIO.h"

#include <QColorSpace>
#include <QFont>
#include <QPainter>
#include <gtest/gtest.h>
#include <png.h>
#include <spng.h>

#include <functional>
#include <random>
#include <vector>

using platform::ImageFileFormat;
using platform::ImageIO;

namespace {

// Pixels as non-premultiplied RGBA bytes, row after row.
using Rgba = std::vector<uchar>;

// Copies exactly 4 × width bytes a row, the packed layout that the decoders below are asked for,
// so the vectors can be compared whole.
Rgba rgbaOf(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    Rgba bytes;
    for (int y = 0; y < pixels.height(); ++y)
        bytes.insert(bytes.end(), pixels.constScanLine(y), pixels.constScanLine(y) + 4 * pixels.width());
    return bytes;
}

// Returns nothing both when decoding fails and when the size in the file differs from the one
// expected.
std::optional<Rgba> decodeWithLibpng(const QByteArray &data, QSize size)
{
    png_image image {};
    // The simplified libpng interface wants a zeroed structure with its version set before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.constData(), size_t(data.size())))
        return std::nullopt;
    // Has to stand between the two read calls: beginning the read fills in the file's own format,
    // and PNG_IMAGE_SIZE works out the buffer from whatever format is set at that moment.
    image.format = PNG_FORMAT_RGBA;
    Rgba pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    png_image_free(&image);
    // Freeing releases libpng's internal state but leaves the width and height in the structure,
    // so they can still be read here.
    if (!read || QSize(int(image.width), int(image.height)) != size)
        return std::nullopt;
    return pixels;
}

std::optional<Rgba> decodeWithSpng(const QByteArray &data, QSize size)
{
    // The deleter frees the context on each of the early returns below.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx *)> context(spng_ctx_new(0), spng_ctx_free);
    spng_ihdr header {};
    size_t bytes = 0;
    // spng returns 0 for success, and the order of the conditions matters: the buffer must be set
    // before the header can be read, and the size is checked before a buffer of that size is made.
    if (spng_set_png_buffer(context.get(), data.constData(), size_t(data.size())) != 0
        || spng_get_ihdr(context.get(), &header) != 0 || QSize(int(header.width), int(header.height)) != size
        || spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &bytes) != 0)
        return std::nullopt;
    Rgba pixels(bytes);
    if (spng_decode_image(context.get(), pixels.data(), bytes, SPNG_FMT_RGBA8, 0) != 0)
        return std::nullopt;
    return pixels;
}

QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Baselines start at 16 and lie 19 pixels apart, and each line ends in its own y, so the rows of
// text are similar without being equal.
QImage textLines(QSize size)
{
    QImage image = filled(size, Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 40));
    for (int y = 16; y < size.height(); y += 19)
        painter.drawText(4, y, QStringLiteral("Lines of text, 0123456789 and punctuation (){}[] — %1").arg(y));
    return image;
}

// Smooth colour with sensor noise; with `alpha`, noisy transparency too.
QImage noise(QSize size, bool alpha)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::mt19937 random(11);
    std::normal_distribution<double> spread(0.0, 12.0);
    // qRgba keeps just the low eight bits of each channel, so 260 would wrap to 4 without the
    // clamp. The row of 1777 pixels does reach the limit: its alpha base climbs to 128 + 177.6.
    const auto channel = [&](double base) { return std::clamp(int(base + spread(random)), 0, 255); };
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgba(channel(80 + 0.1 * x), channel(150 - 0.1 * y), channel(120),
                           alpha ? channel(128 + 0.1 * (x - y)) : 255);
    }
    return image;
}

// Every alpha with colours beside it, colour kept under full transparency.
QImage alphaRamp(QSize size)
{
    // The format must not be premultiplied, or colour under alpha 0 would be lost. At a width of
    // 256 the alpha equals x, so each row runs through 0 to 255.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x + y) % 256, (x + y * size.width()) % 256));
    return image;
}

QImage grey(QSize size)
{
    QImage image(size, QImage::Format_Grayscale8);
    // QImage pads its rows to four bytes, so the 333 pixels used below lie 336 bytes apart. An
    // encoder that took the rows as one unbroken block would drift by three pixels a row.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.scanLine(y)[x] = uchar((x * 3 + y * 5) % 256);
    return image;
}

TEST(PngEncoder, ThreeDecodersReadThePixelsExactly)
{
    // Besides typical content, the cases go down to a single pixel, column and row, where a
    // predictor has no neighbour to the left or above.
    const struct
    {
        const char *name;
        QImage image;
    } cases[] = {
        { "flat", filled({ 640, 400 }, QColor(236, 236, 236)) },
        { "flat translucent", filled({ 300, 200 }, QColor(20, 120, 220, 100)) },
        { "text", textLines({ 800, 600 }) },
        // Wide and tall enough for several bands deflated apart.
        { "photo", noise({ 1201, 901 }, false) },
        { "photo with alpha", noise({ 999, 555 }, true) },
        { "alpha", alphaRamp({ 256, 64 }) },
        { "grey", grey({ 333, 77 }) },
        { "one pixel", filled({ 1, 1 }, QColor(200, 10, 30)) },
        { "one transparent pixel", filled({ 1, 1 }, Qt::transparent) },
        { "one column", noise({ 1, 700 }, false) },
        { "one row", noise({ 1777, 1 }, true) },
        { "odd", noise({ 7, 3 }, true) },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto data = ImageIO::encode(entry.image, ImageFileFormat::PNG);
        ASSERT_TRUE(data.ok());
        // Taken from the image's stored pixels and not from the colour asked for, because
        // premultiplying a translucent colour has already rounded it.
        const Rgba expected = rgbaOf(entry.image);
        const std::optional<Rgba> libpng = decodeWithLibpng(*data, entry.image.size());
        ASSERT_TRUE(libpng);
        EXPECT_TRUE(*libpng == expected);
        const QImage qt = QImage::fromData(*data, "png");
        ASSERT_EQ(qt.size(), entry.image.size());
        EXPECT_TRUE(rgbaOf(qt) == expected);
        const std::optional<Rgba> spng = decodeWithSpng(*data, entry.image.size());
        ASSERT_TRUE(spng);
        EXPECT_TRUE(*spng == expected);
    }
}

TEST(PngEncoder, OpaqueImagesLoseOnlyTheirAlphaChannel)
{
    // The format has an alpha channel but each pixel holds 255, so dropping the channel means
    // looking at the pixels and not at the format alone.
    const QImage opaque = noise({ 64, 32 }, false).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto data = ImageIO::encode(opaque, ImageFileFormat::PNG);
    ASSERT_TRUE(data.ok());
    const QImage read = QImage::fromData(*data, "png");
    EXPECT_FALSE(read.hasAlphaChannel());
    EXPECT_TRUE(rgbaOf(read) == rgbaOf(opaque));
}

TEST(PngEncoder, KeepsResolutionOffsetTextAndColourSpace)
{
    QImage image = noise({ 40, 30 }, true);
    // PNG's pHYs chunk counts whole pixels per metre: 144 to the inch is 5669.29, and the stored
    // 5669 comes back as 143.99. The exact comparison below needs that to be rounded to 144 on
    // reading.
    ImageIO::setResolution(image, 144);
    image.setOffset(QPoint(-12, 34));
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QString longText = QStringLiteral("A description long enough to be stored compressed in the file.");
    // The four texts pair short and long with Latin-1 and beyond. PNG's tEXt and zTXt chunks hold
    // Latin-1 alone, so the check mark in the third and fourth needs an iTXt chunk.
    const QList<std::pair<QString, QString>> texts = {
        { QStringLiteral("Title"), QStringLiteral("Short") },
        { QStringLiteral("Description"), longText },
        { QStringLiteral("Author"), QStringLiteral("Zoë Ångström ✓") },
        { QStringLiteral("Comment"), longText + QStringLiteral(" ✓ and beyond Latin-1: ∑") },
    };
    for (const auto &[key, text] : texts)
        image.setText(key, text);

    const auto data = ImageIO::encode(image, ImageFileFormat::PNG);
    ASSERT_TRUE(data.ok());
    const auto read = ImageIO::readData(*data);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(ImageIO::resolution(*read), QSizeF(144, 144));
    EXPECT_EQ(read->offset(), QPoint(-12, 34));
    // Equal colour spaces and equal numbers belong together: a reader that converted the pixels to
    // sRGB would keep the look and still fail the last check.
    EXPECT_EQ(read->colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    for (const auto &[key, text] : texts)
        EXPECT_EQ(read->text(key), text) << qPrintable(key);
    EXPECT_TRUE(rgbaOf(*read) == rgbaOf(image));
}

} // namespace
