#include "PngImageData.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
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

// `stream` inflated into exactly `out.size` bytes, or false.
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
        for (size_t i = 0; i < Step; ++i)
            row[i] = uchar(row[i] + above[i]);
        for (size_t i = Step; i < size; i += Step) {
            for (size_t c = i; c < i + Step; ++c)
                row[c] = uchar(row[c] + paethPredictor(row[c - Step], above[c], above[c - Step]));
        }
        return true;
    default:
        return false;
    }
}

// Every row unfiltered in `rows` (each its filter byte, then its samples)
// and laid into `image`; false at the first row of an unknown filter.
template<int Channels>
bool unfilterInto(uchar *rows, QImage &image)
{
    const size_t rowSize = size_t(image.width()) * Channels;
    const std::vector<uchar> zeros(rowSize);
    const uchar *above = zeros.data();
    for (int y = 0; y < image.height(); ++y) {
        uchar *row = rows + size_t(y) * (rowSize + 1);
        if (!unfilterRow<Channels>(row[0], row + 1, above, rowSize))
            return false;
        PngImageData::layRow(row + 1, Channels, image.width(), image.scanLine(y));
        above = row + 1;
    }
    return true;
}

} // namespace

bool PngImageData::read(const uchar *data, size_t size, size_t imageDataAt, int channels, QImage &image)
{
    std::vector<uchar> joined;
    const std::pair<const uchar *, size_t> stream = imageDataStream(data, size, imageDataAt, joined);
    const size_t rowsSize = size_t(image.height()) * (size_t(image.width()) * size_t(channels) + 1);
    // Not zeroed: inflating exactly this many bytes writes every one of them.
    const std::unique_ptr<uchar[]> rows(new (std::nothrow) uchar[rowsSize]);
    if (!rows || !inflateExactly(stream, rows.get(), rowsSize))
        return false;
    switch (channels) {
    case 1:
        return unfilterInto<1>(rows.get(), image);
    case 3:
        return unfilterInto<3>(rows.get(), image);
    default:
        return unfilterInto<4>(rows.get(), image);
    }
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
