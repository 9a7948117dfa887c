#include "LineBlur.h"

#include "BoxKernel.h"
#include "FilterSupport.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace platform::filters::detail {

namespace {

// Output columns (in line space) handled by one task.
constexpr int kBandWidth = 128;
// Sheared rows boxed together.
constexpr int kRowsPerBlock = 16;

// A shift across the lines by a fraction of a pixel: the first of the two
// rows to mix and the weight of the second, in 1/256.
struct RowShift
{
    int row = 0;
    quint32 weight = 0;
};

RowShift rowShift(double shift)
{
    const double whole = std::floor(shift);
    RowShift result { int(whole), quint32(std::lround((shift - whole) * 256.0)) };
    if (result.weight == 256) {
        ++result.row;
        result.weight = 0;
    }
    return result;
}

// The blur in "line space", where x runs along the lines and y across them;
// in the transposed case line space is the image with rows and columns
// swapped.
struct LineJob
{
    const uchar *source = nullptr;
    qsizetype sourceStride = 0;
    int width = 0;
    int height = 0;
    uchar *target = nullptr;
    qsizetype targetStride = 0;
    int outWidth = 0;
    int outHeight = 0;
    int growX = 0;
    int growY = 0;
    double slope = 0.0;
    BoxKernel kernel;
    BlurEdge edge = BlurEdge::Clamp;
};

template<bool Transposed>
qsizetype byteOffset(qsizetype stride, int x, int y)
{
    return Transposed ? x * stride + qsizetype(y) * 4 : y * stride + qsizetype(x) * 4;
}

template<bool Transposed>
quint32 sourcePixel(const LineJob &job, int x, int y)
{
    if (job.edge == BlurEdge::Clamp) {
        x = std::clamp(x, 0, job.width - 1);
        y = std::clamp(y, 0, job.height - 1);
    } else if (x < 0 || y < 0 || x >= job.width || y >= job.height) {
        return 0;
    }
    return *reinterpret_cast<const quint32 *>(job.source + byteOffset<Transposed>(job.sourceStride, x, y));
}

// Mixes two pixels with `weight`/256 of the second, giving 8.8 lanes.
void mixIntoLanes(quint32 first, quint32 second, quint32 weight, quint16 *lanes)
{
    const quint32 keep = 256 - weight;
    for (int lane = 0; lane < 4; ++lane) {
        const int shift = 8 * lane;
        lanes[lane] = quint16(keep * ((first >> shift) & 0xff) + weight * ((second >> shift) & 0xff));
    }
}

template<bool Transposed>
void blurBand(const LineJob &job, int firstColumn, int endColumn)
{
    const int bandWidth = endColumn - firstColumn;
    const int reach = job.kernel.reach();
    const int x0 = firstColumn - job.growX;

    // The shear back reads rows y + shift(x) of the boxed rows; find which.
    std::vector<RowShift> back(bandWidth);
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < bandWidth; ++i) {
        back[i] = rowShift(-job.slope * (x0 + i));
        lowest = std::min(lowest, back[i].row);
        highest = std::max(highest, back[i].row);
    }
    const int firstRow = -job.growY + lowest;
    const int rowCount = job.outHeight + highest - lowest + 1;

    // Shear the columns (reaching out by the box on both sides) and box the
    // rows, kRowsPerBlock rows side by side so that the box runs over
    // 4·kRowsPerBlock lanes at once. Boxed row r, column i sits at
    // ((r / kRowsPerBlock · bandWidth + i) · kRowsPerBlock + r % kRowsPerBlock) · 4.
    std::vector<RowShift> forth(bandWidth + 2 * reach);
    for (int i = 0; i < int(forth.size()); ++i)
        forth[i] = rowShift(job.slope * (x0 - reach + i));
    const int blocks = (rowCount + kRowsPerBlock - 1) / kRowsPerBlock;
    constexpr int lanes = kRowsPerBlock * 4;
    std::vector<quint16> sheared(forth.size() * lanes);
    std::vector<quint16> boxed(size_t(blocks) * bandWidth * lanes);
    std::array<qint32, lanes> sums {};
    for (int block = 0; block < blocks; ++block) {
        const int y0 = firstRow + block * kRowsPerBlock;
        for (int i = 0; i < int(forth.size()); ++i) {
            const int x = x0 - reach + i;
            quint16 *target = sheared.data() + size_t(i) * lanes;
            for (int line = 0; line < kRowsPerBlock; ++line) {
                const int sourceRow = y0 + line + forth[i].row;
                mixIntoLanes(sourcePixel<Transposed>(job, x, sourceRow), sourcePixel<Transposed>(job, x, sourceRow + 1),
                             forth[i].weight, target + 4 * line);
            }
        }
        boxPass(sheared.data(), boxed.data() + size_t(block) * bandWidth * lanes, bandWidth, lanes, job.kernel,
                sums.data());
    }
    const auto boxedAt = [&](size_t row, int i) {
        return boxed.data() + ((row / kRowsPerBlock * bandWidth + i) * kRowsPerBlock + row % kRowsPerBlock) * 4;
    };

    // Shear back into the result.
    for (int outRow = 0; outRow < job.outHeight; ++outRow) {
        const int y = outRow - job.growY;
        for (int i = 0; i < bandWidth; ++i) {
            const size_t row = size_t(y + back[i].row - firstRow);
            const quint16 *first = boxedAt(row, i);
            const quint16 *second = boxedAt(row + 1, i);
            const quint32 keep = 256 - back[i].weight;
            std::array<quint32, 4> channel {};
            for (int lane = 0; lane < 4; ++lane)
                channel[lane] = (keep * first[lane] + back[i].weight * second[lane] + 32768) >> 16;
            const quint32 alpha = channel[3];
            *reinterpret_cast<quint32 *>(job.target + byteOffset<Transposed>(job.targetStride, firstColumn + i, outRow))
                = packArgb(
                    alpha, std::min(channel[2], alpha), std::min(channel[1], alpha), std::min(channel[0], alpha));
        }
    }
}

} // namespace

QImage lineBlur(const QImage &image, double radius, double angle, const BlurOptions &blur, const FilterOptions &options)
{
    // The direction on screen, where y grows downwards.
    const double dx = std::cos(angle);
    const double dy = -std::sin(angle);
    const bool transposed = std::abs(dy) > std::abs(dx);
    const double along = transposed ? dy : dx;
    const double across = transposed ? dx : dy;

    LineJob job;
    job.slope = std::abs(across / along) < 1e-9 ? 0.0 : across / along;
    // The box along x covers the segment's length 2·radius + 1 projected on x.
    job.kernel = BoxKernel::forRadius(std::max(0.0, (radius + 0.5) * std::abs(along) - 0.5));
    job.edge = blur.edge;
    job.width = transposed ? image.height() : image.width();
    job.height = transposed ? image.width() : image.height();
    if (blur.extent == BlurExtent::Grown) {
        job.growX = job.kernel.reach();
        job.growY = job.slope == 0.0 ? 0 : int(std::ceil(std::abs(job.slope) * job.growX)) + 1;
    }
    job.outWidth = job.width + 2 * job.growX;
    job.outHeight = job.height + 2 * job.growY;

    const QSize size = transposed ? QSize(job.outHeight, job.outWidth) : QSize(job.outWidth, job.outHeight);
    const QPoint grow = transposed ? QPoint(job.growY, job.growX) : QPoint(job.growX, job.growY);
    QImage result = newFilterImage(size, image.offset() - grow);
    if (result.isNull())
        return {};
    job.source = image.constBits();
    job.sourceStride = image.bytesPerLine();
    job.target = result.bits();
    job.targetStride = result.bytesPerLine();

    const int bands = (job.outWidth + kBandWidth - 1) / kBandWidth;
    parallelFor(bands, itemsPerTask(qsizetype(kBandWidth) * job.outHeight), options, [&](int begin, int end) {
        for (int band = begin; band < end; ++band) {
            const int first = band * kBandWidth;
            const int last = std::min(job.outWidth, first + kBandWidth);
            if (transposed)
                blurBand<true>(job, first, last);
            else
                blurBand<false>(job, first, last);
        }
    });
    return result;
}

} // namespace platform::filters::detail
