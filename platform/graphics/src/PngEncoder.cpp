#include "PngEncoder.h"

#include "FilterSupport.h"

#include <QColorSpace>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace platform {

namespace {

constexpr uchar kSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr int kFilterCount = 5; // none, sub, up, average, Paeth
constexpr qsizetype kWindowBytes = 32768;
// Filtered bytes per deflated band: a few bands per core even out bands that
// pack more slowly than others, and each costs only a few bytes more.
constexpr qsizetype kBandBytes = 512 * 1024;
constexpr qsizetype kMaxIdatBytes = 1024 * 1024;
constexpr int kMaxKeywordLength = 79;
// Text this long or longer is stored compressed.
constexpr qsizetype kCompressedTextLength = 40;

struct Layout
{
    int colourType = 0;
    int bytesPerPixel = 0;
    qsizetype rowBytes = 0;

    Layout(const QImage &image, PngEncoder::Alpha alpha)
    {
        if (image.format() == QImage::Format_Grayscale8) {
            colourType = 0;
            bytesPerPixel = 1;
        } else if (image.format() == QImage::Format_RGB32 || alpha == PngEncoder::Alpha::Ignored) {
            colourType = 2;
            bytesPerPixel = 3;
        } else {
            colourType = 6;
            bytesPerPixel = 4;
        }
        rowBytes = qsizetype(image.width()) * bytesPerPixel;
    }

    qsizetype filteredRowBytes() const { return rowBytes + 1; }
};

void appendBigEndian(QByteArray &out, quint32 value)
{
    uchar bytes[4];
    qToBigEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), 4);
}

void appendChunk(QByteArray &out, const char (&type)[5], QByteArrayView data)
{
    appendBigEndian(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto *checked = reinterpret_cast<const Bytef *>(out.constData() + start);
    appendBigEndian(out, quint32(crc32_z(0, checked, size_t(out.size() - start))));
}

QByteArray zlibCompressed(QByteArrayView data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.data()),
                  uLong(data.size()), PngEncoder::kCompressionLevel)
        != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

// A chunk keyword: Latin-1 letters, digits, punctuation and single spaces,
// none at either end, at most 79 of them.
QByteArray keyword(const QString &text)
{
    QByteArray word;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const bool printable = (code > 0x20 && code < 0x7f) || (code > 0xa0 && code <= 0xff);
        if (printable)
            word.append(char(code));
        else if (!word.isEmpty() && !word.endsWith(' '))
            word.append(' ');
    }
    word.truncate(kMaxKeywordLength);
    return word.trimmed();
}

QByteArray headerChunk(const QImage &image, const Layout &layout)
{
    QByteArray data;
    appendBigEndian(data, quint32(image.width()));
    appendBigEndian(data, quint32(image.height()));
    data.append(char(8)); // bits per sample
    data.append(char(layout.colourType));
    data.append(3, '\0'); // deflate, adaptive filters, no interlacing
    return data;
}

QByteArray colourSpaceChunk(const QImage &image)
{
    const QColorSpace space = image.colorSpace();
    if (!space.isValid())
        return {};
    const QByteArray profile = space.iccProfile();
    const QByteArray compressed = zlibCompressed(profile);
    if (profile.isEmpty() || compressed.isEmpty())
        return {};
    QByteArray name = keyword(space.description());
    if (name.isEmpty())
        name = "Custom";
    return QByteArray(name + QByteArray(2, '\0') + compressed); // the name's end, deflate
}

QByteArray offsetChunk(const QImage &image)
{
    QByteArray data;
    appendBigEndian(data, quint32(qint32(image.offset().x())));
    appendBigEndian(data, quint32(qint32(image.offset().y())));
    data.append('\0'); // in pixels
    return data;
}

QByteArray resolutionChunk(const QImage &image)
{
    QByteArray data;
    appendBigEndian(data, quint32(std::max(0, image.dotsPerMeterX())));
    appendBigEndian(data, quint32(std::max(0, image.dotsPerMeterY())));
    data.append('\1'); // per metre
    return data;
}

// Latin-1 text without control characters other than line feeds fits the
// Latin-1 chunks; anything else is stored as UTF-8.
bool needsUnicodeText(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t code = c.unicode();
        return code > 0xff || (code < 0x20 && code != u'\n') || (code >= 0x7f && code < 0xa0);
    });
}

void appendTextChunk(QByteArray &out, const QString &key, const QString &text)
{
    const QByteArray word = keyword(key);
    if (word.isEmpty())
        return;
    const bool compressed = text.size() >= kCompressedTextLength;
    if (needsUnicodeText(text)) {
        const QByteArray utf8 = text.toUtf8();
        const QByteArray stored = compressed ? zlibCompressed(utf8) : utf8;
        // Keyword, compression flag and method, no language tag, the key as
        // written, the text.
        appendChunk(out, "iTXt",
                    QByteArray(word + '\0' + char(compressed ? 1 : 0) + '\0' + '\0' + key.toUtf8() + '\0' + stored));
    } else if (compressed) {
        appendChunk(out, "zTXt", QByteArray(word + '\0' + '\0' + zlibCompressed(text.toLatin1())));
    } else {
        appendChunk(out, "tEXt", QByteArray(word + '\0' + text.toLatin1()));
    }
}

// One row in the file's byte order: grey, RGB or RGBA.
void unpackRow(const QImage &image, int y, const Layout &layout, uchar *out)
{
    if (layout.bytesPerPixel == 1) {
        std::memcpy(out, image.constScanLine(y), size_t(layout.rowBytes));
        return;
    }
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    const int width = image.width();
    if (layout.bytesPerPixel == 3) {
        // Four bytes stored for each pixel, red first, the fourth overwritten
        // by the next pixel's red; the last pixel's three bytes on their own.
        for (int x = 0; x + 1 < width; ++x, out += 3) {
            const QRgb pixel = pixels[x];
            const quint32 rgb = qToLittleEndian(((pixel >> 16) & 0xff) | (pixel & 0xff00) | ((pixel & 0xff) << 16));
            std::memcpy(out, &rgb, 4);
        }
        out[0] = uchar(qRed(pixels[width - 1]));
        out[1] = uchar(qGreen(pixels[width - 1]));
        out[2] = uchar(qBlue(pixels[width - 1]));
        return;
    }
    for (int x = 0; x < width; ++x, out += 4) {
        out[0] = uchar(qRed(pixels[x]));
        out[1] = uchar(qGreen(pixels[x]));
        out[2] = uchar(qBlue(pixels[x]));
        out[3] = uchar(qAlpha(pixels[x]));
    }
}

// The neighbour nearest to left + up - upLeft, ties going to left, then up.
// Written without branches and in 16 bits, so that the loop over a row
// vectorises eight bytes at a time.
inline uchar paeth(uchar left, uchar up, uchar upLeft)
{
    const auto magnitude = [](qint16 value) { return qint16(value < 0 ? -value : value); };
    const qint16 toLeft = magnitude(qint16(up - upLeft));
    const qint16 toUp = magnitude(qint16(left - upLeft));
    const qint16 toUpLeft = magnitude(qint16(left + up - 2 * upLeft));
    const uchar nearerOfUp = toUp <= toUpLeft ? up : upLeft;
    return toLeft <= toUp && toLeft <= toUpLeft ? left : nearerOfUp;
}

// The filtered forms of one row, `row` and `above` unfiltered (`above` zeros
// for the first row), into out[filter]. One loop per filter: each vectorises.
void filterRow(const uchar *row, const uchar *above, qsizetype size, int step, uchar *const out[kFilterCount])
{
    std::memcpy(out[0], row, size_t(size));
    const qsizetype lead = std::min<qsizetype>(step, size);
    uchar *sub = out[1];
    uchar *up = out[2];
    uchar *average = out[3];
    uchar *nearest = out[4];
    for (qsizetype i = 0; i < lead; ++i) {
        sub[i] = row[i];
        average[i] = uchar(row[i] - (above[i] >> 1));
        nearest[i] = uchar(row[i] - above[i]);
    }
    for (qsizetype i = lead; i < size; ++i)
        sub[i] = uchar(row[i] - row[i - step]);
    for (qsizetype i = 0; i < size; ++i)
        up[i] = uchar(row[i] - above[i]);
    for (qsizetype i = lead; i < size; ++i)
        average[i] = uchar(row[i] - ((row[i - step] + above[i]) >> 1));
    for (qsizetype i = lead; i < size; ++i)
        nearest[i] = uchar(row[i] - paeth(row[i - step], above[i], above[i - step]));
}

// The bytes read as signed numbers, their magnitudes added up. A magnitude is
// the smaller of the byte and its negation; blocks of 256 add up in 16 bits.
quint32 filterCost(const uchar *bytes, qsizetype size)
{
    constexpr qsizetype kBlock = 256;
    quint32 cost = 0;
    for (qsizetype start = 0; start < size; start += kBlock) {
        const qsizetype end = std::min(size, start + kBlock);
        quint16 block = 0;
        for (qsizetype i = start; i < end; ++i)
            block += std::min(bytes[i], uchar(-bytes[i]));
        cost += block;
    }
    return cost;
}

// Rows [begin, end) filtered one after the other into `filtered`.
void filterRows(const QImage &image, const Layout &layout, int begin, int end, uchar *filtered)
{
    const qsizetype size = layout.rowBytes;
    std::vector<uchar> scratch(size_t(size) * (2 + kFilterCount));
    uchar *row = scratch.data();
    uchar *above = row + size;
    uchar *candidates[kFilterCount];
    for (int filter = 0; filter < kFilterCount; ++filter)
        candidates[filter] = above + size * (1 + filter);
    if (begin > 0)
        unpackRow(image, begin - 1, layout, above);
    for (int y = begin; y < end; ++y, filtered += layout.filteredRowBytes()) {
        unpackRow(image, y, layout, row);
        filterRow(row, above, size, layout.bytesPerPixel, candidates);
        int best = 0;
        quint32 bestCost = filterCost(candidates[0], size);
        for (int filter = 1; filter < kFilterCount; ++filter) {
            const quint32 cost = filterCost(candidates[filter], size);
            if (cost < bestCost) {
                best = filter;
                bestCost = cost;
            }
        }
        filtered[0] = uchar(best);
        std::memcpy(filtered + 1, candidates[best], size_t(size));
        std::swap(row, above);
    }
}

// One band of rows, filtered and deflated as raw deflate data that a later
// band can follow: primed with the 32 KiB of filtered rows before it (which
// it filters again itself, since a row's filtering depends only on the
// pixels), ended with a sync flush unless it is the last. So each band needs
// only memory of its own size, and runs while its rows are in the cache.
struct Band
{
    int firstRow = 0;
    int endRow = 0;
    qsizetype size = 0; // filtered bytes
    std::vector<uchar> deflated;
    uLong adler = 1;

    bool encode(const QImage &image, const Layout &layout, bool last)
    {
        const qsizetype rowBytes = layout.filteredRowBytes();
        const int primingRows = int(std::min<qsizetype>(firstRow, (kWindowBytes + rowBytes - 1) / rowBytes));
        const qsizetype priming = primingRows * rowBytes;
        size = (endRow - firstRow) * rowBytes;
        const std::unique_ptr<uchar[]> filtered(new (std::nothrow) uchar[size_t(priming + size)]);
        if (!filtered)
            return false;
        filterRows(image, layout, firstRow - primingRows, endRow, filtered.get());
        const uchar *rows = filtered.get() + priming;
        adler = adler32_z(1, rows, size_t(size));
        return deflate(rows - std::min(priming, kWindowBytes), std::min(priming, kWindowBytes), rows, last);
    }

    bool deflate(const uchar *window, qsizetype windowSize, const uchar *rows, bool last)
    {
        z_stream stream {};
        if (deflateInit2(&stream, PngEncoder::kCompressionLevel, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK)
            return false;
        const std::unique_ptr<z_stream, int (*)(z_stream *)> ended(&stream, deflateEnd);
        if (windowSize > 0 && deflateSetDictionary(&stream, window, uInt(windowSize)) != Z_OK)
            return false;
        stream.next_in = const_cast<Bytef *>(rows);
        stream.avail_in = uInt(size);
        deflated.resize(deflateBound(&stream, uLong(size)) + 16); // and a sync flush's empty block
        const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
        for (;;) {
            stream.next_out = deflated.data() + stream.total_out;
            stream.avail_out = uInt(deflated.size() - stream.total_out);
            const int result = ::deflate(&stream, flush);
            if (result == Z_STREAM_END || (!last && result == Z_OK && stream.avail_out > 0))
                break;
            if (result != Z_OK && result != Z_BUF_ERROR)
                return false;
            deflated.resize(deflated.size() * 2);
        }
        deflated.resize(stream.total_out);
        return true;
    }
};

// The zlib stream of the image's filtered rows: a header, the bands in order
// and the Adler-32 of all of them.
QByteArray zlibStream(const QImage &image, const Layout &layout)
{
    const int rowsPerBand = int(std::max<qsizetype>(1, kBandBytes / layout.filteredRowBytes()));
    std::vector<Band> bands(size_t((image.height() + rowsPerBand - 1) / rowsPerBand));
    for (size_t i = 0; i < bands.size(); ++i) {
        bands[i].firstRow = int(i) * rowsPerBand;
        bands[i].endRow = std::min(bands[i].firstRow + rowsPerBand, image.height());
    }
    std::atomic<bool> failed { false };
    filters::detail::parallelFor(int(bands.size()), 1, {}, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            if (!bands[size_t(i)].encode(image, layout, size_t(i) + 1 == bands.size()))
                failed = true;
    });
    if (failed)
        return {};

    // The header of a 32 KiB window, marked as packed by a fast level.
    constexpr uint kMethod = 0x78;
    constexpr uint kLevelFlags = 1 << 6;
    QByteArray out;
    qsizetype size = 6;
    for (const Band &band : bands)
        size += qsizetype(band.deflated.size());
    out.reserve(size);
    out.append(char(kMethod));
    out.append(char(kLevelFlags + (31 - (kMethod * 256 + kLevelFlags) % 31) % 31));
    uLong adler = 1;
    for (const Band &band : bands) {
        out.append(reinterpret_cast<const char *>(band.deflated.data()), qsizetype(band.deflated.size()));
        adler = adler32_combine(adler, band.adler, z_off_t(band.size));
    }
    appendBigEndian(out, quint32(adler));
    return out;
}

} // namespace

QByteArray PngEncoder::encode(const QImage &image, Alpha alpha)
{
    const Layout layout(image, alpha);
    const QByteArray pixels = zlibStream(image, layout);
    if (pixels.isEmpty())
        return {};

    QByteArray out;
    out.reserve(pixels.size() + 4096);
    out.append(reinterpret_cast<const char *>(kSignature), sizeof kSignature);
    appendChunk(out, "IHDR", headerChunk(image, layout));
    if (const QByteArray profile = colourSpaceChunk(image); !profile.isEmpty())
        appendChunk(out, "iCCP", profile);
    if (!image.offset().isNull())
        appendChunk(out, "oFFs", offsetChunk(image));
    if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0)
        appendChunk(out, "pHYs", resolutionChunk(image));
    for (const QString &key : image.textKeys())
        appendTextChunk(out, key, image.text(key));
    for (qsizetype start = 0; start < pixels.size(); start += kMaxIdatBytes)
        appendChunk(out, "IDAT", QByteArrayView(pixels).sliced(start, std::min(kMaxIdatBytes, pixels.size() - start)));
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace platform
