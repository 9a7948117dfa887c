#include "platform/graphics/ImageReduction.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace platform {

namespace {

// The source pixels one new pixel covers along a side, each with the length
// it covers, in units of which a source pixel is `to` long and a new pixel
// `from` long: the lengths of a span add up to `from`. Even: all its
// lengths are the same, and the span's sum is taken without them.
struct Span
{
    int first = 0;
    std::vector<quint32> weights;
    bool even = true;
};

std::vector<Span> spansOfSide(int from, int to)
{
    std::vector<Span> spans(static_cast<size_t>(to));
    for (int out = 0; out < to; ++out) {
        const qint64 start = qint64(out) * from;
        const qint64 end = start + from;
        Span &span = spans[size_t(out)];
        span.first = int(start / to);
        for (qint64 source = span.first; source * to < end; ++source) {
            const qint64 covered = std::min(end, (source + 1) * to) - std::max(start, source * to);
            span.weights.push_back(quint32(covered));
        }
        span.even = std::all_of(span.weights.cbegin(), span.weights.cend(),
                                [&](quint32 weight) { return weight == span.weights.front(); });
    }
    return spans;
}

// The most rows whose bytes a 16-bit sum holds.
constexpr size_t kRowsOfShortSums = std::numeric_limits<quint16>::max() / 255;

// Adds a row's bytes to the sums of their columns: plain loops over bytes,
// which the compiler vectorises, without a multiplication where the row's
// weight is the same as its neighbours' (the weight is then applied once).
template<typename Sum>
void addRow(const uchar *row, std::vector<Sum> &sums)
{
    Sum *sum = sums.data();
    const size_t count = sums.size();
    for (size_t i = 0; i < count; ++i)
        sum[i] += row[i];
}

void addWeightedRow(const uchar *row, quint16 weight, std::vector<quint32> &sums)
{
    quint32 *sum = sums.data();
    const size_t count = sums.size();
    for (size_t i = 0; i < count; ++i)
        sum[i] += quint32(quint16(row[i])) * quint32(weight);
}

// A row of premultiplied pixels: the row itself, or a copy premultiplied.
const uchar *premultipliedRow(const QImage &image, int y, std::vector<QRgb> &copy)
{
    const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    if (image.format() != QImage::Format_ARGB32)
        return reinterpret_cast<const uchar *>(row);
    for (size_t x = 0; x < copy.size(); ++x)
        copy[x] = qPremultiply(row[x]);
    return reinterpret_cast<const uchar *>(copy.data());
}

// One new row from the column sums of the rows it covers, each sum to be
// multiplied by `scale`.
template<typename Sum>
void writeRow(const std::vector<Sum> &sums, const std::vector<Span> &columns, double scale, QRgb *out)
{
    for (size_t x = 0; x < columns.size(); ++x) {
        const Span &span = columns[x];
        const Sum *pixel = sums.data() + size_t(span.first) * 4;
        std::array<quint64, 4> total {};
        for (size_t i = 0; i < span.weights.size(); ++i, pixel += 4) {
            const quint64 weight = span.even ? 1 : span.weights[i];
            for (size_t channel = 0; channel < 4; ++channel)
                total[channel] += weight * pixel[channel];
        }
        const double spanScale = span.even ? scale * span.weights.front() : scale;
        QRgb value = 0;
        for (size_t channel = 0; channel < 4; ++channel)
            value |= QRgb(double(total[channel]) * spanScale + 0.5) << (8 * channel);
        out[x] = value;
    }
}

} // namespace

QImage ImageReduction::reduced(const QImage &image, const QSize &size)
{
    const QImage::Format format = image.format();
    if (size.isEmpty() || size.width() > image.width() || size.height() > image.height()
        || size.height() > std::numeric_limits<quint16>::max()
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return {};
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return {};
    const std::vector<Span> columns = spansOfSide(image.width(), size.width());
    const std::vector<Span> rows = spansOfSide(image.height(), size.height());
    // Sums stay below 2^53, which a double holds exactly; a multiplication
    // costs a fraction of a division.
    const double perArea = 1.0 / (double(image.width()) * double(image.height()));
    // The bytes of the source rows a new row covers, summed column by
    // column; in the byte order of the pixels, which is the result's. Rows
    // of even weight are added in 16 bits where they fit, half the memory
    // to go through; a weight is at most the height of the result, kept
    // within 16 bits.
    const size_t rowBytes = size_t(image.width()) * 4;
    std::vector<quint16> shortSums(rowBytes);
    std::vector<quint32> sums(rowBytes);
    std::vector<QRgb> copy(format == QImage::Format_ARGB32 ? size_t(image.width()) : 0);
    for (int y = 0; y < size.height(); ++y) {
        const Span &span = rows[size_t(y)];
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        const double scale = span.even ? perArea * span.weights.front() : perArea;
        if (span.even && span.weights.size() <= kRowsOfShortSums) {
            std::fill(shortSums.begin(), shortSums.end(), 0);
            for (size_t i = 0; i < span.weights.size(); ++i)
                addRow(premultipliedRow(image, span.first + int(i), copy), shortSums);
            writeRow(shortSums, columns, scale, out);
            continue;
        }
        std::fill(sums.begin(), sums.end(), 0);
        for (size_t i = 0; i < span.weights.size(); ++i) {
            const uchar *row = premultipliedRow(image, span.first + int(i), copy);
            if (span.even)
                addRow(row, sums);
            else
                addWeightedRow(row, quint16(span.weights[i]), sums);
        }
        writeRow(sums, columns, scale, out);
    }
    return result;
}

} // namespace platform
