#include "SeparableBlur.h"

#include "FilterSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::filters::detail {

namespace {

// Both directions filter a block of lines at once: rows side by side for the
// horizontal passes, columns for the vertical ones. The 64 lanes of one step
// (16 lines of four channels, or 64 lines of alpha alone) make a vectorisable
// loop, and a block's buffers stay in the core's cache.
constexpr int kLanesPerBlock = 64;

// Below this sigma the Gaussian is convolved directly.
constexpr double kSmallestBoxedSigma = 2.0;
constexpr int kGaussianPasses = 3;

bool isBlank(const quint16 *row, int lanes)
{
    return std::all_of(row, row + lanes, [](quint16 value) { return value == 0; });
}

// One direct convolution of `count` rows of `lanes` values; `in` holds
// count + taps.size() − 1 rows. Each lane sums its taps in order; the lanes
// of a row are summed side by side, which vectorises. Rows whose taps all
// fall on blank rows stay blank without being summed: shadows of thin
// shapes are mostly blank.
void convolvePass(const quint16 *in, quint16 *out, int count, int lanes, const std::vector<float> &taps)
{
    const int span = int(taps.size());
    // The number of blank rows of `in` up to the last one a row's taps reach.
    int blankRun = 0;
    for (int r = 0; r < span - 1; ++r)
        blankRun = isBlank(in + qsizetype(r) * lanes, lanes) ? blankRun + 1 : 0;
    float sums[kLanesPerBlock];
    for (int r = 0; r < count; ++r) {
        quint16 *target = out + qsizetype(r) * lanes;
        blankRun = isBlank(in + qsizetype(r + span - 1) * lanes, lanes) ? blankRun + 1 : 0;
        if (blankRun >= span) {
            std::fill_n(target, lanes, quint16(0));
            continue;
        }
        std::fill_n(sums, lanes, 0.0f);
        for (int tap = 0; tap < span; ++tap) {
            const quint16 *source = in + qsizetype(r + tap) * lanes;
            const float weight = taps[size_t(tap)];
            for (int lane = 0; lane < lanes; ++lane)
                sums[lane] += weight * float(source[lane]);
        }
        for (int lane = 0; lane < lanes; ++lane)
            target[lane] = quint16(sums[lane] + 0.5f);
    }
}

// Runs the kernel over `in`, which holds count + 2·kernel.reach() rows,
// alternating with `scratch` between passes. Answers the buffer that holds
// the result.
const quint16 *runKernel(
    quint16 *in, quint16 *scratch, int count, int lanes, const SeparableKernel &kernel, qint32 *sums)
{
    if (!kernel.taps.empty()) {
        convolvePass(in, scratch, count, lanes, kernel.taps);
        return scratch;
    }
    const int reach = kernel.box.reach();
    quint16 *source = in;
    quint16 *target = scratch;
    for (int pass = 0; pass < kernel.passes; ++pass) {
        boxPass(source, target, count + 2 * reach * (kernel.passes - 1 - pass), lanes, kernel.box, sums);
        std::swap(source, target);
    }
    return source;
}

// Premultiplied pixels of kFilterFormat: four lanes a pixel.
struct ArgbPixels
{
    using Pixel = quint32;
    static constexpr int kChannels = 4;
    static constexpr QImage::Format kFormat = kFilterFormat;

    // A pixel as four 8.8 fixed-point lanes, in the order blue, red, green,
    // alpha (each channel moved into its own 16-bit field).
    static void expand(Pixel pixel, quint16 *lanes)
    {
        const quint64 fields = ((pixel & 0x00ff00ffu) | (quint64(pixel & 0xff00ff00u) << 24)) << 8;
        std::memcpy(lanes, &fields, sizeof fields);
    }

    // The inverse, rounded to whole levels. Every pass treats all lanes alike
    // and never decreases with its inputs, so colours stay within their alpha.
    static Pixel pack(const quint16 *lanes)
    {
        quint64 fields;
        std::memcpy(&fields, lanes, sizeof fields);
        fields = ((fields + 0x0080008000800080u) >> 8) & 0x00ff00ff00ff00ffu;
        return quint32(fields & 0x00ff00ffu) | (quint32(fields >> 24) & 0xff00ff00u);
    }
};

// Format_Alpha8 pixels: one lane a pixel.
struct AlphaPixels
{
    using Pixel = uchar;
    static constexpr int kChannels = 1;
    static constexpr QImage::Format kFormat = QImage::Format_Alpha8;

    static void expand(Pixel pixel, quint16 *lanes) { lanes[0] = quint16(pixel << 8); }
    static Pixel pack(const quint16 *lanes) { return Pixel((lanes[0] + 0x80u) >> 8); }
};

// The blur of one image, both stages writing into the result. The result
// holds the pixels between the horizontal and the vertical stage, so a blur
// needs no memory beyond its result and a few small buffers per thread:
// fresh memory is slow to fault in, and a second image-sized buffer would
// cost more time than the filtering.
template<typename Pixels>
class SeparableBlurJob
{
public:
    using Pixel = typename Pixels::Pixel;
    static constexpr int kLinesPerBlock = kLanesPerBlock / Pixels::kChannels;

    SeparableBlurJob(const QImage &image, const SeparableKernel &kernel, const BlurOptions &blur, QImage &result)
        : mImage(image), mKernel(kernel), mEdge(blur.edge), mReach(kernel.reach()), mGrow(blur.extent == BlurExtent::Grown ? mReach : 0), mResultBits(result.bits()), mResultStride(result.bytesPerLine()), mOutWidth(result.width()), mOutHeight(result.height())
    {
    }

    // Rows [first, first + count) of the image into the rows of the result
    // that lie beside them.
    void blurRows(int first, int count, std::vector<quint16> &in, std::vector<quint16> &scratch, qint32 *sums) const
    {
        const int lanes = count * Pixels::kChannels;
        const int width = mImage.width();
        const int padding = mGrow + mReach;
        const int paddedWidth = width + 2 * padding;
        in.resize(size_t(paddedWidth) * lanes);
        scratch.resize(in.size());
        const Pixel *rows[kLinesPerBlock];
        for (int line = 0; line < count; ++line)
            rows[line] = reinterpret_cast<const Pixel *>(mImage.constScanLine(first + line));
        for (int i = 0; i < paddedWidth; ++i) {
            const int x = i - padding;
            const bool blank = (x < 0 || x >= width) && mEdge == BlurEdge::Transparent;
            const int column = std::clamp(x, 0, width - 1);
            quint16 *target = in.data() + size_t(i) * lanes;
            for (int line = 0; line < count; ++line)
                Pixels::expand(blank ? 0 : rows[line][column], target + line * Pixels::kChannels);
        }
        const quint16 *blurred = runKernel(in.data(), scratch.data(), mOutWidth, lanes, mKernel, sums);
        Pixel *targets[kLinesPerBlock];
        for (int line = 0; line < count; ++line)
            targets[line] = resultRow(mGrow + first + line);
        for (int x = 0; x < mOutWidth; ++x) {
            const quint16 *values = blurred + size_t(x) * lanes;
            for (int line = 0; line < count; ++line)
                targets[line][x] = Pixels::pack(values + line * Pixels::kChannels);
        }
    }

    // Columns [first, first + count) of the result, in place: all their rows
    // are read before any is written back.
    void blurColumns(int first, int count, std::vector<quint16> &in, std::vector<quint16> &scratch, qint32 *sums) const
    {
        const int lanes = count * Pixels::kChannels;
        const int height = mImage.height();
        const int paddedHeight = mOutHeight + 2 * mReach;
        in.resize(size_t(paddedHeight) * lanes);
        scratch.resize(in.size());
        for (int row = 0; row < paddedHeight; ++row) {
            const int y = row - mReach - mGrow;
            const bool outside = y < 0 || y >= height;
            const Pixel *pixels = resultRow(mGrow + std::clamp(y, 0, height - 1)) + first;
            quint16 *target = in.data() + size_t(row) * lanes;
            for (int line = 0; line < count; ++line)
                Pixels::expand(
                    outside && mEdge == BlurEdge::Transparent ? 0 : pixels[line], target + line * Pixels::kChannels);
        }
        const quint16 *blurred = runKernel(in.data(), scratch.data(), mOutHeight, lanes, mKernel, sums);
        for (int y = 0; y < mOutHeight; ++y) {
            Pixel *target = resultRow(y) + first;
            for (int line = 0; line < count; ++line)
                target[line] = Pixels::pack(blurred + size_t(y) * lanes + line * Pixels::kChannels);
        }
    }

private:
    Pixel *resultRow(int y) const { return reinterpret_cast<Pixel *>(mResultBits + y * mResultStride); }

    const QImage &mImage;
    const SeparableKernel &mKernel;
    BlurEdge mEdge;
    int mReach;
    int mGrow;
    // Taken once: scanLine() detaches, which is not safe across threads.
    uchar *mResultBits;
    qsizetype mResultStride;
    int mOutWidth;
    int mOutHeight;
};

// Runs `blurLines(first, count, in, scratch, sums)` over `lineCount` lines in
// blocks of `linesPerBlock`, spread over threads, each with its own buffers.
template<typename BlurLines>
void forEachBlock(int lineCount, int linesPerBlock, qsizetype pixelsPerLine, const FilterOptions &options,
                  const BlurLines &blurLines)
{
    const int blocks = (lineCount + linesPerBlock - 1) / linesPerBlock;
    parallelFor(blocks, itemsPerTask(pixelsPerLine * linesPerBlock), options, [&](int begin, int end) {
        std::vector<quint16> in;
        std::vector<quint16> scratch;
        std::vector<qint32> sums(kLanesPerBlock);
        for (int block = begin; block < end; ++block) {
            const int first = block * linesPerBlock;
            blurLines(first, std::min(linesPerBlock, lineCount - first), in, scratch, sums.data());
        }
    });
}

template<typename Pixels>
QImage blurPixels(const QImage &image, const SeparableKernel &kernel, const BlurOptions &blur,
                  const FilterOptions &options)
{
    const int grow = blur.extent == BlurExtent::Grown ? kernel.reach() : 0;
    QImage result = newFilterImage(
        image.size() + QSize(2 * grow, 2 * grow), image.offset() - QPoint(grow, grow), Pixels::kFormat);
    if (result.isNull())
        return {};
    using Job = SeparableBlurJob<Pixels>;
    const Job job(image, kernel, blur, result);
    forEachBlock(image.height(), Job::kLinesPerBlock, result.width() + 2 * kernel.reach(), options,
                 [&](int first, int count, auto &in, auto &scratch, qint32 *sums) {
                     job.blurRows(first, count, in, scratch, sums);
                 });
    forEachBlock(result.width(), Job::kLinesPerBlock, result.height() + 2 * kernel.reach(), options,
                 [&](int first, int count, auto &in, auto &scratch, qint32 *sums) {
                     job.blurColumns(first, count, in, scratch, sums);
                 });
    return result;
}

} // namespace

int SeparableKernel::reach() const
{
    return taps.empty() ? box.reach() * passes : int(taps.size() / 2);
}

SeparableKernel SeparableKernel::forGaussian(double sigma)
{
    if (sigma >= kSmallestBoxedSigma)
        return { BoxKernel::forGaussian(sigma, kGaussianPasses), kGaussianPasses, {} };
    SeparableKernel kernel;
    const int reach = int(std::ceil(3.0 * sigma));
    double total = 0.0;
    for (int offset = -reach; offset <= reach; ++offset) {
        kernel.taps.push_back(float(std::exp(-offset * offset / (2.0 * sigma * sigma))));
        total += kernel.taps.back();
    }
    for (float &tap : kernel.taps)
        tap = float(tap / total);
    return kernel;
}

SeparableKernel SeparableKernel::forBox(double radius)
{
    return { BoxKernel::forRadius(radius), 1, {} };
}

QImage separableBlur(
    const QImage &image, const SeparableKernel &kernel, const BlurOptions &blur, const FilterOptions &options)
{
    if (image.format() == QImage::Format_Alpha8)
        return blurPixels<AlphaPixels>(image, kernel, blur, options);
    return blurPixels<ArgbPixels>(image, kernel, blur, options);
}

} // namespace platform::filters::detail
