// PNG files of every common layout, written with libpng, read through
// ImageIO as Qt's own reader reads them: the same layout, pixels,
// resolution, offset, text and colour space, whichever decoder takes them.

#include "platform/graphics/ImageIO.h"

#include <QColorSpace>
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

using platform::ImageIO;

namespace {

struct PngLayout
{
    const char *what;
    int colourType;
    int bitDepth;
    int interlace = PNG_INTERLACE_NONE;
    // Chunks written before the pixels.
    void (*chunks)(png_structp, png_infop) = nullptr;
};

void appendPngBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

int channelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// 37 × 23 pixels of every value, each sample a function of its place.
QByteArray pngOf(const PngLayout &layout)
{
    constexpr int kWidth = 37;
    constexpr int kHeight = 23;
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, layout.bitDepth, layout.colourType, layout.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(16);
        for (int i = 0; i < 16; ++i)
            palette[size_t(i)] = { png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 5) };
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    }
    if (layout.chunks)
        layout.chunks(png, info);
    png_write_info(png, info);
    const int samples = channelsOf(layout.colourType);
    const int bytesPerSample = layout.bitDepth / 8;
    std::vector<png_byte> row(size_t(kWidth * samples * bytesPerSample));
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < kHeight; ++y) {
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = png_byte(layout.colourType == PNG_COLOR_TYPE_PALETTE ? (int(i) + y) % 16 : (int(i) * 7 + y * 31) % 256);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

void withText(png_structp png, png_infop info)
{
    std::vector<png_text> texts(2);
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = const_cast<char *>("Title");
    texts[0].text = const_cast<char *>("A window");
    texts[1].compression = PNG_ITXT_COMPRESSION_NONE;
    texts[1].key = const_cast<char *>("Description");
    texts[1].text = const_cast<char *>("Fenêtre — größer");
    png_set_text(png, info, texts.data(), int(texts.size()));
}

void withResolutionAndOffset(png_structp png, png_infop info)
{
    png_set_pHYs(png, info, 5906, 5906, PNG_RESOLUTION_METER); // 150 pixels per inch
    png_set_oFFs(png, info, 12, -7, PNG_OFFSET_PIXEL);
}

void withProfile(png_structp png, png_infop info)
{
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    png_set_iCCP(png, info, "Display P3", PNG_COMPRESSION_TYPE_BASE,
                 reinterpret_cast<png_const_bytep>(profile.constData()), png_uint_32(profile.size()));
}

} // namespace

TEST(ImageIOPngRead, EveryLayoutReadsAsQtsReaderReadsIt)
{
    const std::vector<PngLayout> layouts {
        { "grey", PNG_COLOR_TYPE_GRAY, 8 },
        { "RGB", PNG_COLOR_TYPE_RGB, 8 },
        { "RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8 },
        { "RGB interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7 },
        { "RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7 },
        { "grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8 },
        { "palette", PNG_COLOR_TYPE_PALETTE, 8 },
        { "RGB of 16 bits", PNG_COLOR_TYPE_RGB, 16 },
        { "RGB with text", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, withText },
        { "RGB with resolution and offset", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, withResolutionAndOffset },
        { "RGBA in sRGB", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE,
          [](png_structp png, png_infop info) { png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL); } },
        { "RGB with a profile", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, withProfile },
        { "RGB with a gamma", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE,
          [](png_structp png, png_infop info) { png_set_gAMA(png, info, 1.0 / 1.8); } },
        { "RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE,
          [](png_structp png, png_infop info) {
              png_color_16 colour { 0, 7, 31, 62, 0 };
              png_set_tRNS(png, info, nullptr, 0, &colour);
          } },
    };
    for (const PngLayout &layout : layouts) {
        SCOPED_TRACE(layout.what);
        const QByteArray data = pngOf(layout);
        ASSERT_FALSE(data.isEmpty());
        QImage expected = QImage::fromData(data, "PNG");
        ASSERT_FALSE(expected.isNull());
        const platform::Result<QImage> read = ImageIO::readData(data);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
        EXPECT_EQ(read->format(), expected.format());
        EXPECT_EQ(read->size(), expected.size());
        EXPECT_EQ(read->convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(read->offset(), expected.offset());
        EXPECT_EQ(read->textKeys(), expected.textKeys());
        for (const QString &key : expected.textKeys())
            EXPECT_EQ(read->text(key), expected.text(key)) << qPrintable(key);
        EXPECT_EQ(read->colorSpace(), expected.colorSpace());
        const qreal pixelsPerInch = layout.chunks == withResolutionAndOffset ? 150.0 : ImageIO::kDefaultPixelsPerInch;
        EXPECT_NEAR(ImageIO::resolution(*read).width(), pixelsPerInch, 0.1);
    }
}

TEST(ImageIOPngRead, DamageThatOnlyAChunksChecksumShowsIsAnError)
{
    const QByteArray data = pngOf({ "RGB", PNG_COLOR_TYPE_RGB, 8 });
    ASSERT_TRUE(ImageIO::readData(data).ok());
    // One bit of the compressed pixels turned: the stream may still inflate,
    // but the chunk's CRC no longer matches.
    const qsizetype idat = data.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    for (const qsizetype at : { idat + 6, idat + 40 }) {
        QByteArray damaged = data;
        damaged[at] = char(damaged[at] ^ 0x01);
        const platform::Result<QImage> read = ImageIO::readData(damaged);
        ASSERT_FALSE(read.ok()) << at;
        EXPECT_EQ(read.error().code(), platform::kImageIOInvalidData);
    }
    // Cut anywhere in the pixels, or without its end.
    for (const qsizetype length : { idat + 20, data.size() - 12 })
        EXPECT_FALSE(ImageIO::readData(data.left(length)).ok()) << length;
}
