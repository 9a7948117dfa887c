/*
 * Checks compositing and masking of images against a plain per-pixel reference in doubles. The
 * reference applies the blend formula of each mode to seeded noise, and a filter passes when no
 * channel is more than one level away. Further tests use flat colours and offsets to pin down
 * placement, and compare exactly where no rounding is allowed. The masking tests also tie the
 * functions together: the masked and the erased image have to add up to the input.
 */
#include "platform/graphics/CompositeFilters.h"

#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace platform::filters;
using filtertest::Channels;
using filtertest::maxDifference;
using filtertest::ReferenceImage;

namespace {

// The separable blend functions on unpremultiplied colours in 0 … 1, and the
// general formula s·(1 − ba) + b·(1 − sa) + sa·ba·B(cs, cb) around them.
using BlendFunction = std::function<double(double cs, double cb)>;

// Ignores image offsets and walks the background's size, so the source must be at least as large
// as the background.
ReferenceImage naiveComposite(
    const ReferenceImage &source, const ReferenceImage &background, const BlendFunction &blend)
{
    ReferenceImage result(background.width, background.height);
    for (int y = 0; y < background.height; ++y)
        for (int x = 0; x < background.width; ++x) {
            const Channels &s = source.at(x, y);
            const Channels &b = background.at(x, y);
            const double sa = s[3] / 255;
            const double ba = b[3] / 255;
            Channels &r = result.at(x, y);
            // An empty function stands for addition, which sums the premultiplied channels, alpha
            // included, and has no B(cs, cb) to put into the formula.
            if (!blend) {
                for (int c = 0; c < 4; ++c)
                    r[c] = std::min(255.0, s[c] + b[c]);
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // Dividing by alpha recovers the plain colour; a transparent pixel has none, and 0
                // avoids a division by zero. The choice doesn't matter, as sa · ba is then 0 too.
                const double cs = sa > 0 ? s[c] / 255 / sa : 0;
                const double cb = ba > 0 ? b[c] / 255 / ba : 0;
                // With B = cs the source terms add up to s, leaving the usual s + b · (1 − sa).
                // For an opaque source and background only B(cs, cb) remains.
                r[c] = 255 * (s[c] / 255 * (1 - ba) + b[c] / 255 * (1 - sa) + sa * ba * blend(cs, cb));
            }
            r[3] = 255 * (sa + ba - sa * ba);
        }
    return result;
}

struct ModeCase
{
    CompositeMode mode;
    BlendFunction blend;
};

// The functions take the source colour first, which matters for SourceOver; the other formulas are
// symmetric.
std::vector<ModeCase> everyMode()
{
    return {
        { CompositeMode::SourceOver, [](double cs, double) { return cs; } },
        { CompositeMode::Multiply, [](double cs, double cb) { return cs * cb; } },
        { CompositeMode::Screen, [](double cs, double cb) { return cs + cb - cs * cb; } },
        { CompositeMode::Darken, [](double cs, double cb) { return std::min(cs, cb); } },
        { CompositeMode::Lighten, [](double cs, double cb) { return std::max(cs, cb); } },
        { CompositeMode::Difference, [](double cs, double cb) { return std::abs(cs - cb); } },
        { CompositeMode::Addition, nullptr },
    };
}

// The grey must lie in 0 … 255, since the cast to uchar would wrap a larger value. One byte per
// pixel lets x index the scan line directly.
QImage greyMask(QSize size, const std::function<int(int x, int y)> &grey)
{
    QImage mask(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mask.scanLine(y)[x] = uchar(grey(x, y));
    return mask;
}

} // namespace

TEST(CompositeFiltersTest, EveryModeMatchesItsBlendFormula)
{
    const QImage source = filtertest::noiseImage({ 23, 17 }, 1);
    const QImage background = filtertest::noiseImage({ 23, 17 }, 2);
    for (const ModeCase &c : everyMode()) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode));
        const QImage result = composite(source, background, c.mode);
        EXPECT_LE(maxDifference(result,
                                naiveComposite(filtertest::referenceOf(source), filtertest::referenceOf(background), c.blend)),
                  1.0);
    }
}

TEST(CompositeFiltersTest, SourceIsPlacedByTheOffsets)
{
    QImage background = filtertest::noiseImage({ 20, 10 }, 3);
    background.setOffset({ 100, 100 });
    QImage source(6, 4, QImage::Format_ARGB32);
    source.fill(QColor(0, 255, 0));
    // Relative to the background's offset the source starts at (17, −2). Its 6 × 4 pixels
    // therefore reach past the top and right edges, leaving columns 17 to 19 of rows 0 and 1
    // covered.
    source.setOffset({ 117, 98 });
    const QImage result = composite(source, background);
    EXPECT_EQ(result.size(), background.size());
    EXPECT_EQ(result.offset(), background.offset());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool covered = x >= 17 && y < 2;
            ASSERT_EQ(result.pixel(x, y), covered ? qRgb(0, 255, 0) : background.pixel(x, y)) << x << "," << y;
        }
    // A null background gives a null result, whereas a null source leaves the background as it is.
    EXPECT_TRUE(composite(source, QImage()).isNull());
    EXPECT_EQ(composite(QImage(), background), background);
}

TEST(CompositeFiltersTest, BlendWithMaskMixesInProportion)
{
    const QImage input = filtertest::noiseImage({ 16, 9 }, 4);
    const QImage background = filtertest::noiseImage({ 16, 9 }, 5);
    // Row 0 runs from 0 to 255 in steps of 17, so both ends of the range occur; the remainder
    // keeps later rows in range, as at (15, 8), where 279 becomes 23.
    const auto grey = [](int x, int y) { return (x * 17 + y * 3) % 256; };
    const QImage grayscale = greyMask(input.size(), grey);
    QImage alpha(input.size(), QImage::Format_Alpha8);
    QImage colour(input.size(), QImage::Format_ARGB32);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x) {
            alpha.scanLine(y)[x] = uchar(grey(x, y));
            // White with the grey as alpha: transparent counts as black.
            colour.setPixel(x, y, qRgba(255, 255, 255, grey(x, y)));
        }
    const ReferenceImage a = filtertest::referenceOf(input);
    const ReferenceImage b = filtertest::referenceOf(background);
    ReferenceImage expected(16, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 4; ++c) {
                const double m = grey(x, y) / 255.0;
                // Alpha is mixed like the colours, all premultiplied: a grey of 51 takes 0.2 of
                // the input and 0.8 of the background.
                expected.at(x, y)[c] = a.at(x, y)[c] * m + b.at(x, y)[c] * (1 - m);
            }
    // The three masks carry the same values as grey, as alpha only and as white with alpha, so one
    // expected image serves them all.
    for (const QImage &mask : { grayscale, alpha, colour }) {
        SCOPED_TRACE(testing::Message() << "mask format " << mask.format());
        EXPECT_LE(maxDifference(blendWithMask(input, background, mask), expected), 1.0);
    }
}

TEST(CompositeFiltersTest, MaskOutsideItsReachCountsAsBlack)
{
    QImage input(10, 10, QImage::Format_RGB32);
    input.fill(Qt::white);
    QImage background(10, 10, QImage::Format_RGB32);
    background.fill(Qt::black);
    QImage mask = greyMask({ 4, 4 }, [](int, int) { return 255; });
    // The mask covers pixels 3 to 6 in each direction. Beyond it the black background has to show,
    // just as under a black mask pixel.
    mask.setOffset({ 3, 3 });
    const QImage result = blendWithMask(input, background, mask);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 3 && x < 7 && y >= 3 && y < 7;
            ASSERT_EQ(result.pixel(x, y), inside ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
}

TEST(CompositeFiltersTest, MaskingAndErasingSplitAnImage)
{
    const QImage image = filtertest::noiseImage({ 25, 11 }, 7);
    // Column 0 is black and the last column, 24, reaches 240, so no pixel is kept completely.
    const QImage mask = greyMask(image.size(), [](int x, int) { return x * 10; });
    const QImage kept = maskImage(image, mask);
    const QImage erased = eraseWithMask(image, mask);
    // Black keeps nothing in the masked image and everything in the erased.
    for (int y = 0; y < 11; ++y) {
        EXPECT_EQ(kept.pixel(0, y), 0u);
        EXPECT_EQ(erased.pixel(0, y), image.pixel(0, y));
    }
    // The two parts are image · m and image · (1 − m). Each is rounded on its own, so their sum
    // may be a level off.
    EXPECT_LE(maxDifference(composite(kept, erased, CompositeMode::Addition), image), 1.0);
    // The spotlight's form: a transparent input through the mask erases too.
    QImage transparent(image.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the fill is what makes it transparent. Its share
    // of the mix is then 0, leaving image · (1 − m).
    transparent.fill(Qt::transparent);
    EXPECT_EQ(blendWithMask(transparent, image, mask), erased);
}

TEST(CompositeFiltersTest, SplittingAcrossThreadsGivesTheSamePixels)
{
    const QImage a = filtertest::noiseImage({ 300, 200 }, 1);
    const QImage b = filtertest::noiseImage({ 300, 200 }, 2);
    const QImage mask = filtertest::noiseImage({ 300, 200 }, 3);
    // Equality is exact here: a pixel's rounding may not depend on how the work is divided.
    EXPECT_EQ(composite(a, b, CompositeMode::Multiply, { 1 }), composite(a, b, CompositeMode::Multiply, { 8 }));
    EXPECT_EQ(blendWithMask(a, b, mask, { 1 }), blendWithMask(a, b, mask, { 8 }));
}
