#include "platform/graphics/PixellateFilter.h"

#include "FilterSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform::filters {

namespace {

// The first pixel of every cell along one axis, followed by `count`: pixel i,
// whose centre lies at origin + i + 0.5, belongs to the cell
// floor((origin + i + 0.5 − centre) / size + 0.5), so a cell is centred on
// `centre`.
std::vector<int> cellStarts(int count, int origin, double centre, double size)
{
    std::vector<int> starts;
    double previous = 0.0;
    for (int i = 0; i < count; ++i) {
        const double cell = std::floor((origin + i + 0.5 - centre) / size + 0.5);
        if (i == 0 || cell != previous)
            starts.push_back(i);
        previous = cell;
    }
    starts.push_back(count);
    return starts;
}

// Four 8-bit channels spread into the four 16-bit fields of a 64-bit word, so
// that up to 257 pixels add up without carrying from one field into the next.
quint64 spread(quint32 pixel)
{
    return (pixel & 0x00ff00ffu) | (quint64(pixel & 0xff00ff00u) << 24);
}

constexpr int kPixelsPerSpreadSum = 256;

void addSpread(quint64 spreadSum, quint64 *totals)
{
    for (int field = 0; field < 4; ++field)
        totals[field] += (spreadSum >> (16 * field)) & 0xffff;
}

// The mean of a cell from its totals (fields in spread order: blue, red,
// green, alpha).
quint32 meanPixel(const quint64 *totals, quint64 pixels)
{
    const auto mean = [&](int field) { return quint32((totals[field] + pixels / 2) / pixels); };
    return detail::packArgb(mean(3), mean(1), mean(2), mean(0));
}

} // namespace

QImage pixellate(const QImage &image, double cellSize, QPointF centre, const FilterOptions &options)
{
    if (image.isNull() || !(cellSize >= 1.0) || !std::isfinite(cellSize) || !std::isfinite(centre.x())
        || !std::isfinite(centre.y()))
        return toFilterFormat(image);
    const QImage source = detail::readablePixels(image);
    QImage result = detail::newFilterImage(image.size(), image.offset());
    if (result.isNull())
        return {};
    uchar *const resultBits = result.bits();
    const qsizetype resultStride = result.bytesPerLine();

    const std::vector<int> columns = cellStarts(image.width(), image.offset().x(), centre.x(), cellSize);
    const std::vector<int> rows = cellStarts(image.height(), image.offset().y(), centre.y(), cellSize);
    const int cellColumns = int(columns.size()) - 1;
    const int cellRows = int(rows.size()) - 1;
    const auto pixelsPerCellRow = qsizetype(image.width() * std::min(std::ceil(cellSize), double(image.height())));

    detail::parallelFor(cellRows, detail::itemsPerTask(pixelsPerCellRow), options, [&](int begin, int end) {
        std::vector<quint64> totals(size_t(cellColumns) * 4);
        std::vector<quint32> means(cellColumns);
        for (int cellRow = begin; cellRow < end; ++cellRow) {
            std::fill(totals.begin(), totals.end(), 0);
            for (int y = rows[cellRow]; y < rows[cellRow + 1]; ++y) {
                const auto *pixels = reinterpret_cast<const quint32 *>(source.constScanLine(y));
                for (int cell = 0; cell < cellColumns; ++cell) {
                    for (int x = columns[cell]; x < columns[cell + 1];) {
                        const int stop = std::min(columns[cell + 1], x + kPixelsPerSpreadSum);
                        quint64 sum = 0;
                        for (; x < stop; ++x)
                            sum += spread(pixels[x]);
                        addSpread(sum, totals.data() + 4 * cell);
                    }
                }
            }
            const quint64 height = quint64(rows[cellRow + 1] - rows[cellRow]);
            for (int cell = 0; cell < cellColumns; ++cell)
                means[cell] = meanPixel(totals.data() + 4 * cell, height * quint64(columns[cell + 1] - columns[cell]));
            for (int y = rows[cellRow]; y < rows[cellRow + 1]; ++y) {
                auto *pixels = reinterpret_cast<quint32 *>(resultBits + y * resultStride);
                for (int cell = 0; cell < cellColumns; ++cell)
                    std::fill(pixels + columns[cell], pixels + columns[cell + 1], means[cell]);
            }
        }
    });
    return result;
}

} // namespace platform::filters
