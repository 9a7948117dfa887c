#include "PngImageData.h"

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr size_t kChunkFrame = 12; // length, type and CRC
constexpr quint32 kLongestChunk = 0x7fffffffu;

quint32 bigEndianAt(const uchar *bytes)
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

// The zlib stream the image data chunks from `at` hold, in one piece: the
// single chunk's own bytes, or all of them copied into `joined`. Empty when
// a chunk is cut short or fails its CRC, or when anything but the end chunk
// follows the image data.
std::pair<const uchar *, size_t> imageDataStream(const uchar *data, size_t size, size_t at, std::vector<uchar> &joined)
{
    std::vector<std::pair<const uchar *, size_t>> payloads;
    for (;;) {
        if (size - at < kChunkFrame)
            return {};
        const quint32 length = bigEndianAt(data + at);
        const uchar *type = data + at + 4;
        if (length > kLongestChunk || size - at - kChunkFrame < length)
            return {};
        if (libdeflate_crc32(0, type, length + 4) != bigEndianAt(type + 4 + length))
            return {};
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (std::memcmp(type, "IDAT", 4) != 0)
            return {};
        payloads.emplace_back(type + 4, size_t(length));
        at += kChunkFrame + length;
    }
    if (payloads.size() == 1)
        return payloads.front();
    for (const auto &payload : payloads)
        joined.insert(joined.end(), payload.first, payload.first + payload.second);
    return { joined.data(), joined.size() };
}

struct InflaterDeleter
{
    void operator()(libdeflate_decompressor *inflater) const { libdeflate_free_decompressor(inflater); }
};

// `stream` inflated into exactly `outSize` bytes at `out`, or false.
bool inflateExactly(std::pair<const uchar *, size_t> stream, uchar *out, size_t outSize)
{
    const std::unique_ptr<libdeflate_decompressor, InflaterDeleter> inflater(libdeflate_alloc_decompressor());
    return inflater && stream.first
        && libdeflate_zlib_decompress(inflater.get(), stream.first, stream.second, out, outSize, nullptr)
        == LIBDEFLATE_SUCCESS;
}

inline uchar paethPredictor(int left, int up, int upLeft)
{
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return uchar(left);
    return uchar(toUp <= toUpLeft ? up : upLeft);
}

// The Paeth filter undone over a row of pixels of three or four bytes. Each
// pixel depends on the one before it, so the speed is in taking a pixel's
// samples at once, as 16-bit lanes.
#if defined(__SSE2__)
// Three bytes are put together in a register: copied through memory, as a
// memcpy of three does, they would stall the load that follows.
template<int Step>
__m128i pixelAt(const uchar *bytes)
{
    quint32 pixel = 0;
    if constexpr (Step == 4)
        std::memcpy(&pixel, bytes, 4);
    else
        pixel = quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16;
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pixel)), _mm_setzero_si128());
}

template<int Step>
void storePixel(__m128i value, uchar *bytes)
{
    const auto pixel = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(value, value)));
    if constexpr (Step == 4) {
        std::memcpy(bytes, &pixel, 4);
    } else {
        bytes[0] = uchar(pixel);
        bytes[1] = uchar(pixel >> 8);
        bytes[2] = uchar(pixel >> 16);
    }
}

__m128i absolute16(__m128i value)
{
    return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value));
}

__m128i chosen16(__m128i mask, __m128i ifSet, __m128i otherwise)
{
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, otherwise));
}

template<int Step>
void unpaethPixels(uchar *row, const uchar *above, size_t size)
{
    __m128i left = _mm_setzero_si128();
    __m128i upLeft = _mm_setzero_si128();
    for (size_t i = 0; i < size; i += Step) {
        const __m128i up = pixelAt<Step>(above + i);
        const __m128i toLeft = absolute16(_mm_sub_epi16(up, upLeft));
        const __m128i toUp = absolute16(_mm_sub_epi16(left, upLeft));
        const __m128i toUpLeft = absolute16(_mm_sub_epi16(_mm_add_epi16(left, up), _mm_add_epi16(upLeft, upLeft)));
        const __m128i nearest = _mm_min_epi16(_mm_min_epi16(toLeft, toUp), toUpLeft);
        __m128i predicted = chosen16(_mm_cmpeq_epi16(toUp, nearest), up, upLeft);
        predicted = chosen16(_mm_cmpeq_epi16(toLeft, nearest), left, predicted);
        const __m128i value = _mm_and_si128(_mm_add_epi16(pixelAt<Step>(row + i), predicted), _mm_set1_epi16(0xff));
        storePixel<Step>(value, row + i);
        left = value;
        upLeft = up;
    }
}
#endif

template<int Step>
void unpaethRow(uchar *row, const uchar *above, size_t size)
{
#if defined(__SSE2__)
    if constexpr (Step > 1) {
        unpaethPixels<Step>(row, above, size);
        return;
    }
#endif
    for (size_t i = 0; i < Step; ++i)
        row[i] = uchar(row[i] + above[i]);
    for (size_t i = Step; i < size; i += Step) {
        for (size_t c = i; c < i + Step; ++c)
            row[c] = uchar(row[c] + paethPredictor(row[c - Step], above[c], above[c - Step]));
    }
}

// One row's filter undone in place over `row`, given the row above as it
// was before filtering (zeros above the first). False for an unknown filter.
template<int Step>
bool unfilterRow(int filter, uchar *row, const uchar *above, size_t size)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = Step; i < size; ++i)
            row[i] = uchar(row[i] + row[i - Step]);
        return true;
    case 2:
        for (size_t i = 0; i < size; ++i)
            row[i] = uchar(row[i] + above[i]);
        return true;
    case 3:
        for (size_t i = 0; i < Step; ++i)
            row[i] = uchar(row[i] + (above[i] >> 1));
        for (size_t i = Step; i < size; ++i)
            row[i] = uchar(row[i] + ((row[i - Step] + above[i]) >> 1));
        return true;
    case 4:
        unpaethRow<Step>(row, above, size);
        return true;
    default:
        return false;
    }
}

// Every row of `rows` (each its filter byte, then its samples) unfiltered
// and laid into `image`; false at the first row of an unknown filter. The
// rows may lie in the picture's own memory after the pixels of each: a
// row's samples are taken out before its pixels are written.
template<int Channels>
bool unfilterInto(const uchar *rows, QImage &image)
{
    const size_t rowSize = size_t(image.width()) * Channels;
    // This row and the one above it as it was before filtering, zeros above
    // the first.
    std::vector<uchar> samples(2 * rowSize);
    uchar *row = samples.data();
    uchar *above = row + rowSize;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *filtered = rows + size_t(y) * (rowSize + 1);
        std::memcpy(row, filtered + 1, rowSize);
        if (!unfilterRow<Channels>(filtered[0], row, above, rowSize))
            return false;
        PngImageData::layRow(row, Channels, image.width(), image.scanLine(y));
        std::swap(row, above);
    }
    return true;
}

void freePictureMemory(void *memory)
{
    std::free(memory);
}

bool unfilterAnyInto(int channels, const uchar *rows, QImage &image)
{
    switch (channels) {
    case 1:
        return unfilterInto<1>(rows, image);
    case 3:
        return unfilterInto<3>(rows, image);
    default:
        return unfilterInto<4>(rows, image);
    }
}

} // namespace

QImage PngImageData::read(const uchar *data, size_t size, size_t imageDataAt, int channels, QSize pictureSize,
                          QImage::Format format)
{
    std::vector<uchar> joined;
    const std::pair<const uchar *, size_t> stream = imageDataStream(data, size, imageDataAt, joined);
    if (!stream.first)
        return {};
    const auto width = size_t(pictureSize.width());
    const auto height = size_t(pictureSize.height());
    const size_t rowsSize = height * (width * size_t(channels) + 1);
    // Rows as Qt lays them, each a whole number of 32-bit words.
    const size_t bytesPerLine = ((width * size_t(QImage::toPixelFormat(format).bitsPerPixel()) + 31) >> 5) << 2;
    // The file's rows lie at the end of the memory and the pixel rows are
    // laid from its start, so that no pixel row reaches a file row not yet
    // read: where a pixel row is the longer, the memory is the picture's
    // and both end together; where it is the shorter, the pixels fall
    // ever further behind.
    const size_t memorySize = std::max(bytesPerLine * height, rowsSize);
    auto *memory = static_cast<uchar *>(std::malloc(memorySize));
    if (!memory)
        return {};
    QImage image(memory, pictureSize.width(), pictureSize.height(), qsizetype(bytesPerLine), format,
                 freePictureMemory, memory);
    if (image.isNull()) {
        std::free(memory);
        return {};
    }
    // Not zeroed: inflating exactly this many bytes writes every one of them.
    uchar *rows = memory + (memorySize - rowsSize);
    if (!inflateExactly(stream, rows, rowsSize) || !unfilterAnyInto(channels, rows, image))
        return {};
    return image;
}

void PngImageData::layRow(const uchar *samples, int channels, int width, uchar *scanLine)
{
    auto *pixels = reinterpret_cast<QRgb *>(scanLine);
    switch (channels) {
    case 1:
        std::memcpy(scanLine, samples, size_t(width));
        break;
    case 3:
        for (int x = 0; x < width; ++x, samples += 3)
            pixels[x] = qRgb(samples[0], samples[1], samples[2]);
        break;
    default:
        for (int x = 0; x < width; ++x, samples += 4)
            pixels[x] = qRgba(samples[0], samples[1], samples[2], samples[3]);
        break;
    }
}

} // namespace platform
