// PNG files of every common layout, written with libpng, read through
// ImageIO as Qt's own reader reads them: the same layout, pixels,
// resolution, offset, text and colour space, whichever decoder takes them.

#include "platform/graphics/ImageIO.h"

#include <QColorSpace>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <vector>

using platform::ImageIO;

namespace {

// Table entries name only what departs from a plain file without interlacing. chunks is a bare
// function pointer, so lambdas without captures convert to it and the layout test can compare it
// with a named function.
struct PngLayout
{
    const char *what;
    int colourType;
    int bitDepth;
    int interlace = PNG_INTERLACE_NONE;
    // Chunks written before the pixels.
    void (*chunks)(png_structp, png_infop) = nullptr;
};

// libpng hands over its output piece by piece; each is appended to the array whose address pngOf
// gave to png_set_write_fn, so that array must outlive the write struct.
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
    // Neither side is a multiple of 8 (37 = 4 × 8 + 5, 23 = 2 × 8 + 7), so an Adam7 file ends in
    // partial blocks at its right and bottom edges.
    constexpr int kWidth = 37;
    constexpr int kHeight = 23;
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error functions given, libpng reports a failure by jumping back here. The result is
    // then an empty array rather than half a file, and callers can test for that.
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
    // Must run before png_write_info, which writes the chunks set here, and before the first row,
    // while filters and the compression buffer can still be chosen.
    if (layout.chunks)
        layout.chunks(png, info);
    png_write_info(png, info);
    const int samples = channelsOf(layout.colourType);
    // Right for depths of 8 and 16 only; 1, 2 or 4 would give 0 and an empty row.
    const int bytesPerSample = layout.bitDepth / 8;
    std::vector<png_byte> row(size_t(kWidth * samples * bytesPerSample));
    // 7 for Adam7, otherwise 1. libpng wants the whole image once per pass and picks each pass's
    // pixels itself, so a row's bytes may depend on i and y but not on pass.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < kHeight; ++y) {
            // i counts bytes, so the two halves of a 16-bit sample differ and swapping them would
            // show. Byte 40 of row 2 is (280 + 62) % 256 = 86; in a palette file pixel 15 of that
            // row gets index 17 % 16 = 1, within the 16 entries.
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = png_byte(layout.colourType == PNG_COLOR_TYPE_PALETTE ? (int(i) + y) % 16 : (int(i) * 7 + y * 31) % 256);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// tEXt holds Latin-1, which has no long dash, so the second text goes out as UTF-8 in an iTXt
// chunk. libpng copies the strings, so the local array need not outlive the call.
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

// 5906 per metre × 0.0254 = 150.012 per inch, hence the tolerance in the layout test. The offsets
// differ in size and sign, so swapping them or losing the sign would show.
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

// A file put together chunk by chunk, for what libpng's writer does not
// make: each row filter in turn, the image data split anywhere, damage.
struct HandMadePng
{
    const char *what;
    int colourType = PNG_COLOR_TYPE_RGB;
    // Image data chunks of at most this many bytes; 0 for one chunk.
    qsizetype piece = 0;
    // Rows in the stream besides those the header gives (or fewer).
    int extraRows = 0;
    // A row whose filter byte is 5, which no filter is.
    int unknownFilterRow = -1;
    bool textAfterImageData = false;
    // The stream's Adler-32 sum turned.
    bool wrongAdler = false;
    // Bytes cut from the end of the stream.
    int cutFromStream = 0;
    // The CRC of this image data chunk turned.
    int badCrcChunk = -1;
};

constexpr int kHandMadeWidth = 29;
constexpr int kHandMadeHeight = 17;

void appendBigEndian(QByteArray &out, quint32 value)
{
    for (const int shift : { 24, 16, 8, 0 })
        out.append(char((value >> shift) & 0xff));
}

// The length counts the payload alone, while the CRC covers type and payload, so it starts at
// offset 4 and runs for payload + 4 bytes. An empty IEND still gets the CRC of its four letters.
QByteArray chunkOf(const char *type, const QByteArray &payload)
{
    QByteArray chunk;
    appendBigEndian(chunk, quint32(payload.size()));
    chunk.append(type, 4).append(payload);
    appendBigEndian(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData() + 4), uInt(payload.size() + 4))));
    return chunk;
}

// The order of the comparisons settles ties, and a decoder must settle them alike: left, up, then
// upper left. With left 168, up 42 and upper left 84 the estimate is 126 and the distances 42, 84
// and 42, so left wins; the other order would give 84.
int paethOf(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    return toLeft <= toUp && toLeft <= toUpLeft ? left : (toUp <= toUpLeft ? up : upLeft);
}

// Random samples of a few far apart values, so that the Paeth predictor's
// ties and the Average filter's carries come up often; each row after its
// filter byte, row y filtered with filter (y + channels) % 5, so that the
// first row takes another in each layout.
QByteArray filteredRows(int channels, int rowCount, int unknownFilterRow)
{
    const int rowSize = kHandMadeWidth * channels;
    // The fixed seed gives the same samples on every call, which lets the test of the stream's sum
    // compare two files pixel by pixel.
    std::mt19937 random(7);
    std::vector<int> above(size_t(rowSize), 0);
    QByteArray rows;
    for (int y = 0; y < rowCount; ++y) {
        std::vector<int> row(static_cast<size_t>(rowSize));
        for (int &sample : row)
            sample = int(random() % 7) * 42;
        const int filter = (y + channels) % 5;
        // Only the byte written becomes 5; the samples still go through a valid filter, so
        // predictions is never indexed past its end.
        rows.append(char(y == unknownFilterRow ? 5 : filter));
        for (int i = 0; i < rowSize; ++i) {
            // The neighbour is the same channel of the pixel before, hence channels bytes back,
            // and 0 for the first pixel.
            const int left = i >= channels ? row[size_t(i - channels)] : 0;
            const int up = above[size_t(i)];
            const int upLeft = i >= channels ? above[size_t(i - channels)] : 0;
            // Indexed by filter byte: none, left, up, average, Paeth. The average's sum keeps its
            // ninth bit: 252 and 210 give 231, where a sum wrapped to 8 bits would give 103.
            const int predictions[] = { 0, left, up, (left + up) / 2, paethOf(left, up, upLeft) };
            // Kept modulo 256: 42 − 168 = −126 is stored as 130, and the reader's 168 + 130 = 298
            // wraps back to 42.
            rows.append(char((row[size_t(i)] - predictions[filter]) & 0xff));
        }
        above = row;
    }
    return rows;
}

QByteArray handMadePngOf(const HandMadePng &file)
{
    const int channels = file.colourType == PNG_COLOR_TYPE_GRAY ? 1 : file.colourType == PNG_COLOR_TYPE_RGB ? 3
                                                                                                            : 4;
    // The header below states 17 rows regardless, so extraRows makes the stream disagree with it:
    // 18 rows for 1, 16 for −1.
    const QByteArray rows = filteredRows(channels, kHandMadeHeight + file.extraRows, file.unknownFilterRow);
    QByteArray stream(qsizetype(compressBound(uLong(rows.size()))), '\0');
    uLongf streamSize = uLongf(stream.size());
    compress2(reinterpret_cast<Bytef *>(stream.data()), &streamSize, reinterpret_cast<const Bytef *>(rows.constData()),
              uLong(rows.size()), 6);
    // The stream ends in its four-byte sum, so a cut takes that first: 40 bytes off means the sum
    // and 36 bytes of compressed data.
    stream.resize(qsizetype(streamSize) - file.cutFromStream);
    // Done before the stream is split, so the chunk CRCs are computed over the altered byte and
    // still match; only the stream's sum is wrong.
    if (file.wrongAdler)
        stream[stream.size() - 1] = char(stream.back() ^ 0x10);

    QByteArray header;
    appendBigEndian(header, kHandMadeWidth);
    appendBigEndian(header, kHandMadeHeight);
    header.append(char(8)).append(char(file.colourType)).append(3, '\0');
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    out.append(chunkOf("IHDR", header));
    const qsizetype piece = file.piece > 0 ? file.piece : stream.size();
    for (qsizetype at = 0, index = 0; at < stream.size(); at += piece, ++index) {
        QByteArray chunk = chunkOf("IDAT", stream.mid(at, piece));
        if (index == file.badCrcChunk)
            chunk[chunk.size() - 1] = char(chunk.back() ^ 0x01);
        out.append(chunk);
    }
    if (file.textAfterImageData)
        out.append(chunkOf("tEXt", QByteArray("Comment\0after the pixels", 25)));
    out.append(chunkOf("IEND", {}));
    return out;
}

// An ASSERT here leaves only this function, so the calling loop goes on to its next file. The
// format is compared by itself, because converting both images to ARGB32 hides a difference in
// layout.
void expectReadAsQtsReaderReadsIt(const QByteArray &data)
{
    QImage expected = QImage::fromData(data, "PNG");
    ASSERT_FALSE(expected.isNull());
    const platform::Result<QImage> read = ImageIO::readData(data);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    EXPECT_EQ(read->format(), expected.format());
    EXPECT_EQ(read->convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(read->textKeys(), expected.textKeys());
    for (const QString &key : expected.textKeys())
        EXPECT_EQ(read->text(key), expected.text(key)) << qPrintable(key);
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
        { "RGBA with libpng's choice of every filter", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE,
          [](png_structp png, png_infop) { png_set_filter(png, 0, PNG_ALL_FILTERS); } },
        { "RGB in image data chunks of 16 bytes", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE,
          [](png_structp png, png_infop) { png_set_compression_buffer_size(png, 16); } },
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
        // Only the layout with this function writes a pHYs chunk; the others must report the
        // default.
        const qreal pixelsPerInch = layout.chunks == withResolutionAndOffset ? 150.0 : ImageIO::kDefaultPixelsPerInch;
        EXPECT_NEAR(ImageIO::resolution(*read).width(), pixelsPerInch, 0.1);
    }
}

// The file is read intact first, so each later failure comes from the damage alone. The last loop
// also takes 12 bytes off the end, which is all of IEND (length, type and CRC), so a missing end
// is an error even when the pixels are complete.
TEST(ImageIOPngRead, DamageThatOnlyAChunksChecksumShowsIsAnError)
{
    const QByteArray data = pngOf({ "RGB", PNG_COLOR_TYPE_RGB, 8 });
    ASSERT_TRUE(ImageIO::readData(data).ok());
    // One bit of the compressed pixels turned: the stream may still inflate,
    // but the chunk's CRC no longer matches.
    const qsizetype idat = data.indexOf("IDAT");
    // idat is where the chunk's type starts, so its data begins at idat + 4 and the loop below
    // turns a bit in data bytes 2 and 36.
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

TEST(ImageIOPngRead, FilesOfEveryRowFilterAndChunkingReadAsQtsReaderReadsThem)
{
    // In pieces of 1 byte even the stream's two-byte header is spread over two chunks. A row too
    // many must still read, with the surplus left out, whereas a row too few is an error in the
    // damage test.
    const std::vector<HandMadePng> files {
        { "grey", PNG_COLOR_TYPE_GRAY },
        { "RGB", PNG_COLOR_TYPE_RGB },
        { "RGBA", PNG_COLOR_TYPE_RGB_ALPHA },
        { "RGB in chunks of 7 bytes", PNG_COLOR_TYPE_RGB, 7 },
        { "RGBA in chunks of 1 byte", PNG_COLOR_TYPE_RGB_ALPHA, 1 },
        { "RGB with text after the pixels", PNG_COLOR_TYPE_RGB, 0, 0, -1, true },
        { "RGB with a row more than its height", PNG_COLOR_TYPE_RGB, 0, 1 },
    };
    for (const HandMadePng &file : files) {
        SCOPED_TRACE(file.what);
        expectReadAsQtsReaderReadsIt(handMadePngOf(file));
    }
}

// Holds readData to accepting a wrong Adler-32 as long as the chunk CRCs match; the pixels must
// come out the same as from the intact file.
TEST(ImageIOPngRead, AStreamsOwnSumIsNotChecked)
{
    HandMadePng file { "RGB" };
    const platform::Result<QImage> intact = ImageIO::readData(handMadePngOf(file));
    ASSERT_TRUE(intact.ok());
    file.wrongAdler = true;
    const platform::Result<QImage> read = ImageIO::readData(handMadePngOf(file));
    ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    EXPECT_EQ(*read, *intact);
}

TEST(ImageIOPngRead, DamagedImageDataIsAnErrorWithItsReason)
{
    struct Damage
    {
        HandMadePng file;
        // A part of the message the error must carry, compared without regard to case; the message
        // may say more.
        const char *reason;
    };
    const std::vector<Damage> damages {
        { { "a row of an unknown filter", PNG_COLOR_TYPE_RGB, 0, 0, 9 }, "bad adaptive filter value" },
        { { "a row fewer than its height", PNG_COLOR_TYPE_RGBA, 0, -1 }, "not enough image data" },
        { [] {
             HandMadePng file { "a stream cut short", PNG_COLOR_TYPE_RGB };
             file.cutFromStream = 40;
             return file;
         }(),
          "not enough image data" },
        { [] {
             HandMadePng file { "a bad CRC in the third of many chunks", PNG_COLOR_TYPE_RGB, 64 };
             file.badCrcChunk = 2;
             return file;
         }(),
          "IDAT: CRC error" },
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.file.what);
        const platform::Result<QImage> read = ImageIO::readData(handMadePngOf(damage.file));
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().code(), platform::kImageIOInvalidData);
        EXPECT_TRUE(read.error().localizedDescription().contains(QLatin1String(damage.reason), Qt::CaseInsensitive))
            << qPrintable(read.error().localizedDescription());
    }
}
