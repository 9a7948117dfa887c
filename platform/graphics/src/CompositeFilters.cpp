/*
 * Combines premultiplied images row by row. composite() applies a blend mode to a source and a
 * background, while blendThroughMask() mixes two images by a mask and serves three public
 * functions that differ in which image they leave null and which one sets the bounds. PlacedImage
 * aligns images by their offsets and supplies zeros where one does not reach. Rows are shared out
 * through parallelFor(); each task has row buffers of its own and writes only the result rows it
 * was given.
 */
#include "platform/graphics/CompositeFilters.h"

#include "FilterSupport.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::filters {

namespace {

using detail::divide255;
using detail::scalePixel;

// One colour channel of a composite, in 0 … 255 on premultiplied values.
template<CompositeMode Mode>
int compositeChannel(int s, int b, int sa, int ba)
{
    // Mode is a template argument, so the choice is a constant in each instantiation.
    switch (Mode) {
    case CompositeMode::SourceOver:
        return s + int(divide255(quint32(b * (255 - sa))));
    case CompositeMode::Multiply:
        // The three products stand for the overlap, the source alone and the background alone.
        // With both opaque only s·b remains: 128 and 128 give 64.
        return int(divide255(quint32(s * b + s * (255 - ba) + b * (255 - sa))));
    case CompositeMode::Screen:
        return s + b - int(divide255(quint32(s * b)));
    case CompositeMode::Darken:
        // Multiplying each colour by the other's alpha brings both to a common scale before they
        // are compared. With both opaque, 200 and 100 give 300 − 200 = 100, the darker one.
        return s + b - int(divide255(quint32(std::max(s * ba, b * sa))));
    case CompositeMode::Lighten:
        // The counterpart of Darken: 200 and 100, both opaque, give 300 − 100 = 200.
        return s + b - int(divide255(quint32(std::min(s * ba, b * sa))));
    case CompositeMode::Difference:
        // The smaller value is taken off twice: 200 and 100, both opaque, give 300 − 2·100 = 100.
        return s + b - 2 * int(divide255(quint32(std::min(s * ba, b * sa))));
    case CompositeMode::Addition:
        return std::min(255, s + b);
    }
    return b;
}

template<CompositeMode Mode>
quint32 compositePixel(quint32 source, quint32 background)
{
    const int sa = int(source >> 24);
    const int ba = int(background >> 24);
    // The two coverages are united: alphas of 128 and 128 give 256 − 64 = 192. Addition sums them
    // and stops at 255.
    const int alpha
        = Mode == CompositeMode::Addition ? std::min(255, sa + ba) : sa + ba - int(divide255(quint32(sa * ba)));
    quint32 result = quint32(alpha) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const int s = int((source >> shift) & 0xff);
        const int b = int((background >> shift) & 0xff);
        // Rounding, or a sum in Addition, could lift a channel above the alpha; the clamp keeps
        // the pixel validly premultiplied.
        result |= quint32(std::clamp(compositeChannel<Mode>(s, b, sa, ba), 0, alpha)) << shift;
    }
    return result;
}

template<CompositeMode Mode>
void compositeRow(const quint32 *source, const quint32 *background, quint32 *target, int count)
{
    for (int i = 0; i < count; ++i) {
        // Adding whole pixels relies on premultiplied input: a source channel is at most its alpha
        // and the scaled background adds at most 255 minus that alpha, so no channel carries into
        // its neighbour.
        if constexpr (Mode == CompositeMode::SourceOver) {
            // The same arithmetic as compositePixel(), four channels at once:
            // every frame of a video goes through here.
            target[i] = source[i] + scalePixel(background[i], 255 - (source[i] >> 24));
        } else {
            target[i] = compositePixel<Mode>(source[i], background[i]);
        }
    }
}

using CompositeRow = void (*)(const quint32 *, const quint32 *, quint32 *, int);

// The mode is looked up once per image, which keeps the choice out of the pixel loops. A value
// outside the enumerators falls back to source-over.
CompositeRow compositeRowFor(CompositeMode mode)
{
    switch (mode) {
    case CompositeMode::SourceOver:
        return compositeRow<CompositeMode::SourceOver>;
    case CompositeMode::Multiply:
        return compositeRow<CompositeMode::Multiply>;
    case CompositeMode::Screen:
        return compositeRow<CompositeMode::Screen>;
    case CompositeMode::Darken:
        return compositeRow<CompositeMode::Darken>;
    case CompositeMode::Lighten:
        return compositeRow<CompositeMode::Lighten>;
    case CompositeMode::Difference:
        return compositeRow<CompositeMode::Difference>;
    case CompositeMode::Addition:
        return compositeRow<CompositeMode::Addition>;
    }
    return compositeRow<CompositeMode::SourceOver>;
}

// An image placed by its offset, read row by row in the coordinates of
// another image (the target); where it does not reach, rows read as zero.
class PlacedImage
{
public:
    // The origin is the image's corner in target coordinates: an image at x = 10 and a target at x
    // = 4 give column 6. It is negative when the image starts before the target.
    PlacedImage(const QImage &image, QPoint targetOffset)
        : mImage(image), mOrigin(image.offset() - targetOffset)
    {
    }

    bool isNull() const { return mImage.isNull(); }

    // Target row `y`, `count` values from column 0, as 32-bit pixels or
    // bytes (the element type of the image's rows).
    template<typename Value>
    void readRow(int y, int count, Value *out) const
    {
        // Cleared first, so the early returns below leave a row of zeros, and so do the columns on
        // either side of the copied span.
        std::fill(out, out + count, Value(0));
        const int row = y - mOrigin.y();
        if (isNull() || row < 0 || row >= mImage.height())
            return;
        // Cuts the image's span to the target's: with an origin of −3, a width of 10 and a count
        // of 5, columns 0 to 4 are filled from image columns 3 to 7.
        const int first = std::max(0, mOrigin.x());
        const int end = std::min(count, mOrigin.x() + mImage.width());
        if (first >= end)
            return;
        const auto *values = reinterpret_cast<const Value *>(mImage.constScanLine(row));
        std::memcpy(out + first, values + (first - mOrigin.x()), size_t(end - first) * sizeof(Value));
    }

private:
    QImage mImage;
    QPoint mOrigin;
};

// A mask as one byte per pixel: grey, alpha, or the luminance of the
// premultiplied colour (Rec. 709 weights).
QImage maskValues(const QImage &mask, const FilterOptions &options)
{
    // These already hold one byte per pixel and are used as they are. A null mask also passes
    // through and later reads as zero everywhere, which shows only the background.
    if (mask.isNull() || mask.format() == QImage::Format_Grayscale8 || mask.format() == QImage::Format_Alpha8)
        return mask;
    const QImage pixels = detail::readablePixels(mask);
    QImage values(mask.size(), QImage::Format_Grayscale8);
    if (values.isNull())
        return {};
    // A new QImage has offset 0, so without this the mask would be placed wrongly against the
    // target.
    values.setOffset(mask.offset());
    uchar *const valueBits = values.bits();
    const qsizetype valueStride = values.bytesPerLine();
    detail::parallelFor(mask.height(), detail::itemsPerTask(mask.width()), options, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(pixels.constScanLine(y));
            uchar *target = valueBits + y * valueStride;
            for (int x = 0; x < mask.width(); ++x) {
                const quint32 p = row[x];
                // The weights add up to 256, so the shift divides by their sum, and 128 rounds;
                // white gives 65408 >> 8 = 255. Since the colours are premultiplied, a transparent
                // pixel counts as 0.
                target[x] = uchar((54 * ((p >> 16) & 0xff) + 183 * ((p >> 8) & 0xff) + 19 * (p & 0xff) + 128) >> 8);
            }
        }
    });
    return values;
}

// input·m + background·(1 − m) over the target's rows; a null input or
// background counts as transparent. `target` gives the size and offset.
QImage blendThroughMask(const QImage &input, const QImage &background, const QImage &mask, const QImage &target,
                        const FilterOptions &options)
{
    if (target.isNull())
        return {};
    QImage result = detail::newFilterImage(target.size(), target.offset());
    if (result.isNull())
        return {};
    const PlacedImage inputRows(detail::readablePixels(input), target.offset());
    const PlacedImage backgroundRows(detail::readablePixels(background), target.offset());
    const PlacedImage maskRows(maskValues(mask, options), target.offset());
    uchar *const resultBits = result.bits();
    const qsizetype resultStride = result.bytesPerLine();
    const int width = result.width();
    detail::parallelFor(result.height(), detail::itemsPerTask(width), options, [&](int begin, int end) {
        // Allocated inside the task because tasks may run at the same time and must not share
        // them; within a task they are reused for each row.
        std::vector<quint32> inputRow(width);
        std::vector<quint32> backgroundRow(width);
        std::vector<uchar> maskRow(width);
        for (int y = begin; y < end; ++y) {
            inputRows.readRow(y, width, inputRow.data());
            backgroundRows.readRow(y, width, backgroundRow.data());
            maskRows.readRow(y, width, maskRow.data());
            auto *pixels = reinterpret_cast<quint32 *>(resultBits + y * resultStride);
            for (int x = 0; x < width; ++x) {
                const quint32 m = maskRow[x];
                // Stretches 0 … 255 to 0 … 256: 127 stays 127, 128 becomes 129 and 255 becomes
                // 256, so a full mask value reaches a power of two.
                pixels[x] = detail::mixPixels(backgroundRow[x], inputRow[x], m + (m >> 7));
            }
        }
    });
    return result;
}

} // namespace

// The background sets the result's size and offset, so parts of the source outside it are dropped,
// and a null background gives a null result.
QImage composite(const QImage &source, const QImage &background, CompositeMode mode, const FilterOptions &options)
{
    if (background.isNull())
        return {};
    QImage result = detail::newFilterImage(background.size(), background.offset());
    if (result.isNull())
        return {};
    // Has the same bounds as the result, so its rows are read directly; only the source has to be
    // placed.
    const QImage below = detail::readablePixels(background);
    const PlacedImage sourceRows(detail::readablePixels(source), background.offset());
    const CompositeRow combine = compositeRowFor(mode);
    uchar *const resultBits = result.bits();
    const qsizetype resultStride = result.bytesPerLine();
    const int width = result.width();
    detail::parallelFor(result.height(), detail::itemsPerTask(width), options, [&](int begin, int end) {
        std::vector<quint32> sourceRow(width);
        for (int y = begin; y < end; ++y) {
            sourceRows.readRow(y, width, sourceRow.data());
            combine(sourceRow.data(), reinterpret_cast<const quint32 *>(below.constScanLine(y)),
                    reinterpret_cast<quint32 *>(resultBits + y * resultStride), width);
        }
    });
    return result;
}

// The background sets the bounds. Where the mask does not reach, it reads as zero and the
// background stays.
QImage blendWithMask(const QImage &input, const QImage &background, const QImage &mask, const FilterOptions &options)
{
    return blendThroughMask(input, background, mask, background, options);
}

// With no background the result is image·m, so the image turns transparent wherever the mask is
// zero or does not reach.
QImage maskImage(const QImage &image, const QImage &mask, const FilterOptions &options)
{
    return blendThroughMask(image, QImage(), mask, image, options);
}

// The image takes the background's place, which gives image·(1 − m): a full mask value clears the
// pixel, and areas beyond the mask are kept.
QImage eraseWithMask(const QImage &image, const QImage &mask, const FilterOptions &options)
{
    return blendThroughMask(QImage(), image, mask, image, options);
}

} // namespace platform::filters
