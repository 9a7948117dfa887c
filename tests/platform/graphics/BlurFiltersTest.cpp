/*
 * Checks the Gaussian, box and motion blurs against slow reference versions written straight from
 * their definitions, then checks properties that need no reference: no colour fringes, flat images
 * staying flat, offsets, input formats and independence from the number of threads. The references
 * share convolve, which takes a weight per offset and an edge rule, while slanted motion blur has
 * its own line sampler. Tolerances are in 8-bit channel levels and are wider where the filter
 * approximates. Properties shared by the three blurs are run through the list from everyBlur.
 */
#include "platform/graphics/BlurFilters.h"

#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QThreadPool>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace platform::filters;
using filtertest::Channels;
using filtertest::maxDifference;
using filtertest::ReferenceImage;

namespace {

// Straightforward 2-D convolution with a kernel given per (dx, dy) offset,
// outside pixels clamped to the edge or transparent; `grow` adds that many
// pixels of result on every side.
ReferenceImage convolve(
    const QImage &image, int reach, const std::function<double(int dx, int dy)> &weight, BlurEdge edge, int grow = 0)
{
    // Sums in floating point and divides once at the end, so the reference adds no rounding of its
    // own between a horizontal and a vertical pass.
    const ReferenceImage source = filtertest::referenceOf(image);
    ReferenceImage result(source.width + 2 * grow, source.height + 2 * grow);
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x) {
            Channels sum {};
            double total = 0.0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const double w = weight(dx, dy);
                    // Counted before the edge test on purpose: a transparent pixel outside the
                    // image adds no colour but keeps its weight, so the result fades towards the
                    // border. Adding it after the test would renormalise and remove the fade.
                    total += w;
                    // Maps a result pixel back to the source. With grow = 2, column 0 of the
                    // result is centred on source column -2.
                    int sx = x - grow + dx;
                    int sy = y - grow + dy;
                    if (edge == BlurEdge::Clamp) {
                        sx = std::clamp(sx, 0, source.width - 1);
                        sy = std::clamp(sy, 0, source.height - 1);
                    } else if (!source.contains(sx, sy)) {
                        continue;
                    }
                    for (int c = 0; c < 4; ++c)
                        sum[c] += w * source.at(sx, sy)[c];
                }
            for (int c = 0; c < 4; ++c)
                result.at(x, y)[c] = sum[c] / total;
        }
    return result;
}

// Taps reach four sigmas, where the weight has dropped to exp(-8), about 0.0003. The usual factor
// in front of the Gaussian is left out because convolve divides by the sum of the weights.
ReferenceImage naiveGaussian(const QImage &image, double sigma, BlurEdge edge, int grow = 0)
{
    return convolve(
        image, int(std::ceil(4 * sigma)),
        [sigma](int dx, int dy) { return std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma)); }, edge, grow);
}

// Weight of a tap of the box of half-width `radius` (fractional edges).
double boxTap(int offset, double radius)
{
    // For a radius of 2.25 the offsets 0 to 2 weigh 1 and the offsets at 3 weigh 0.25. The total
    // is 5.5, or 2·radius + 1, so the box grows smoothly between whole radii.
    const double whole = std::floor(radius);
    if (std::abs(offset) <= whole)
        return 1.0;
    return std::abs(offset) == whole + 1 ? radius - whole : 0.0;
}

ReferenceImage naiveBox(const QImage &image, double radius, BlurEdge edge)
{
    // Reaching one tap beyond the whole radius takes in the fractional edge. For a whole radius
    // that outer tap weighs 0.
    return convolve(
        image, int(radius) + 1, [radius](int dx, int dy) { return boxTap(dx, radius) * boxTap(dy, radius); }, edge);
}

// The mean along the segment of length 2·radius + 1, sampled finely with
// bilinear interpolation; near the axes only on smooth pictures, where the
// interpolation the filter uses matters little.
ReferenceImage naiveMotion(const QImage &image, double radius, double angle)
{
    const ReferenceImage source = filtertest::referenceOf(image);
    const auto sample = [&](double x, double y) {
        x = std::clamp(x, 0.0, source.width - 1.0);
        y = std::clamp(y, 0.0, source.height - 1.0);
        // Capped at the last column but one, so that x0 + 1 stays inside the image; on the right
        // border fx becomes 1 instead. This needs images of at least 2 x 2 pixels.
        const int x0 = std::min(int(x), source.width - 2);
        const int y0 = std::min(int(y), source.height - 2);
        const double fx = x - x0;
        const double fy = y - y0;
        Channels value {};
        for (int c = 0; c < 4; ++c)
            value[c] = (1 - fy) * ((1 - fx) * source.at(x0, y0)[c] + fx * source.at(x0 + 1, y0)[c])
                + fy * ((1 - fx) * source.at(x0, y0 + 1)[c] + fx * source.at(x0 + 1, y0 + 1)[c]);
        return value;
    };
    ReferenceImage result(source.width, source.height);
    // Sixteen samples per unit of radius: a radius of 8 takes 128 samples over a length of 17.
    const int steps = int(radius * 16);
    const double halfLength = radius + 0.5;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            Channels sum {};
            for (int i = 0; i < steps; ++i) {
                // Places each sample in the middle of its own slice of the segment, from
                // -halfLength to halfLength. With 128 samples and a half length of 8.5, the first
                // lies at about -8.43.
                const double t = halfLength * (2.0 * (i + 0.5) / steps - 1.0);
                // The sine is subtracted because rows count downwards while the angle turns
                // counter-clockwise on screen.
                const Channels value = sample(x + t * std::cos(angle), y - t * std::sin(angle));
                for (int c = 0; c < 4; ++c)
                    sum[c] += value[c] / steps;
            }
            result.at(x, y) = sum;
        }
    return result;
}

// Along an axis the motion blur is a one-dimensional box.
ReferenceImage naiveAxisMotion(const QImage &image, double radius, bool vertical)
{
    // The comparison with 0 acts as a factor of 0 or 1 and leaves a single row or column of taps.
    // The loop still visits the whole square, which costs time but does not change the result.
    return convolve(
        image, int(radius) + 1,
        [=](int dx, int dy) { return vertical ? (dx == 0) * boxTap(dy, radius) : (dy == 0) * boxTap(dx, radius); },
        BlurEdge::Clamp);
}

// Left half opaque red, right half fully transparent but "green" in the
// unpremultiplied source: a careless blur smears a dark or green fringe.
QImage redNextToTransparent()
{
    // An unpremultiplied format is needed here: it can hold green at alpha 0, whereas
    // premultiplied pixels would lose that colour before the blur saw it.
    QImage image(40, 12, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 20 ? qRgba(255, 0, 0, 255) : qRgba(0, 255, 0, 0));
    return image;
}

using BlurCall = std::function<QImage(const QImage &, const BlurOptions &, const FilterOptions &)>;

// Pairs a blur with the label that SCOPED_TRACE prints, so a failure inside a shared loop tells
// which filter it came from.
struct NamedBlur
{
    const char *name;
    BlurCall blur;
};

// Fixes the radius, and the angle for motion, of each blur and passes the edge and thread options
// through. The motion angle of 0.6 radians lies off both axes, so these tests take the slanted
// case.
std::vector<NamedBlur> everyBlur()
{
    return {
        { "gaussian",
          [](const QImage &i, const BlurOptions &b, const FilterOptions &o) { return gaussianBlur(i, 4.0, b, o); } },
        { "box", [](const QImage &i, const BlurOptions &b, const FilterOptions &o) { return boxBlur(i, 5.5, b, o); } },
        { "motion",
          [](const QImage &i, const BlurOptions &b, const FilterOptions &o) {
              return motionBlur(i, 7.0, 0.6, b, o);
          } },
    };
}

} // namespace

TEST(BlurFiltersTest, GaussianMatchesTwoDimensionalConvolution)
{
    // Small radii convolve with the sampled Gaussian and differ by rounding
    // only; from 2 up the three boxes stay within 1 % of an edge's height per
    // direction (2 % where a horizontal and a vertical edge meet).
    struct Case
    {
        double sigma;
        BlurEdge edge;
        // The largest difference allowed in a single channel. The mean is limited separately and
        // more tightly, since a small bias over the whole picture would pass the first check
        // alone.
        double tolerance;
        double meanTolerance;
    };
    const QImage noise = filtertest::noiseImage({ 31, 23 }, 7);
    // A vertical edge at column 10 between clear and opaque blue. Noise averages errors away,
    // while a hard edge shows the largest gap between boxes and a true Gaussian.
    QImage step(29, 17, QImage::Format_ARGB32_Premultiplied);
    step.fill(Qt::transparent);
    for (int y = 0; y < step.height(); ++y)
        for (int x = 10; x < step.width(); ++x)
            step.setPixel(x, y, qRgba(0, 0, 255, 255));
    for (const Case &c : { Case { 0.4, BlurEdge::Clamp, 1, 0.4 }, Case { 1.0, BlurEdge::Transparent, 1, 0.4 },
                           Case { 1.9, BlurEdge::Clamp, 1, 0.4 }, Case { 2.5, BlurEdge::Transparent, 6, 1.2 },
                           Case { 4.0, BlurEdge::Clamp, 6, 1.2 }, Case { 7.3, BlurEdge::Transparent, 6, 1.2 },
                           Case { 12.0, BlurEdge::Clamp, 6, 1.2 } }) {
        SCOPED_TRACE(testing::Message() << "sigma " << c.sigma);
        for (const QImage &image : { noise, step }) {
            const QImage blurred = gaussianBlur(image, c.sigma, { c.edge });
            const ReferenceImage expected = naiveGaussian(image, c.sigma, c.edge);
            EXPECT_LE(maxDifference(blurred, expected), c.tolerance);
            EXPECT_LE(filtertest::meanDifference(blurred, expected), c.meanTolerance);
        }
    }
}

// Small blurs skip the lines that see only blank pixels; the lines beside a
// shape still get all of its fade.
TEST(BlurFiltersTest, BlankSurroundingsBlurLikeAnyPixels)
{
    QImage spots(64, 80, QImage::Format_ARGB32_Premultiplied);
    spots.fill(Qt::transparent);
    // A solid block well away from the borders, plus a lone half-transparent pixel near the lower
    // left. Between them lie many blank rows and columns, so lines that may be skipped alternate
    // with lines that may not.
    for (int y = 40; y < 45; ++y)
        for (int x = 30; x < 36; ++x)
            spots.setPixel(x, y, qRgba(200, 40, 0, 255));
    spots.setPixel(5, 70, qRgba(0, 0, 128, 128));
    for (double sigma : { 0.6, 1.0, 1.9 }) {
        SCOPED_TRACE(testing::Message() << "sigma " << sigma);
        for (BlurExtent extent : { BlurExtent::Original, BlurExtent::Grown }) {
            const QImage blurred = gaussianBlur(spots, sigma, { BlurEdge::Transparent, extent });
            // For the grown result the source is padded to the same size. QImage::copy fills the
            // area outside the image with transparent pixels, so the reference can then run
            // without growing.
            const QImage source = extent == BlurExtent::Original
                ? spots
                : spots.copy(spots.rect().adjusted(-(blurred.width() - spots.width()) / 2,
                                                   -(blurred.height() - spots.height()) / 2,
                                                   (blurred.width() - spots.width()) / 2,
                                                   (blurred.height() - spots.height()) / 2));
            EXPECT_LE(maxDifference(blurred, naiveGaussian(source, sigma, BlurEdge::Transparent)), 1);
        }
    }
}

// The blur of the alpha alone is the alpha of the whole blur, pixel for
// pixel, for sampled and boxed Gaussians, at either edge and extent, over
// heights that end inside a block of lines, and keeps its offset.
TEST(BlurFiltersTest, AlphaAloneBlursAsTheAlphaOfTheWholeBlur)
{
    QImage image = filtertest::noiseImage({ 150, 97 }, 5);
    image.setOffset({ 7, -3 });
    // Zero covers the case without a blur, 0.7 to 1.9 the sampled kernel, and 2.5 and 9 the boxes,
    // because the two ways of blurring switch at 2.
    for (double sigma : { 0.0, 0.7, 1.0, 1.9, 2.5, 9.0 }) {
        for (BlurEdge edge : { BlurEdge::Clamp, BlurEdge::Transparent }) {
            for (BlurExtent extent : { BlurExtent::Original, BlurExtent::Grown }) {
                SCOPED_TRACE(testing::Message() << "sigma " << sigma << ", edge " << int(edge) << ", extent "
                                                << int(extent));
                const QImage whole = gaussianBlur(image, sigma, { edge, extent });
                // Runs with a different thread option from the whole blur, so the equality below
                // also covers how the work is split.
                const QImage alpha = gaussianBlurAlpha(image, sigma, { edge, extent }, { 3 });
                ASSERT_EQ(alpha.format(), QImage::Format_Alpha8);
                EXPECT_EQ(alpha.offset(), whole.offset());
                // Exact equality, with no tolerance: both calls have to round the alpha in the
                // same way at each step.
                EXPECT_EQ(alpha, whole.convertToFormat(QImage::Format_Alpha8));
            }
        }
    }
    EXPECT_TRUE(gaussianBlurAlpha(QImage(), 2).isNull());
}

TEST(BlurFiltersTest, BoxBlurMatchesTheMeanOverItsSquare)
{
    const QImage image = filtertest::noiseImage({ 27, 19 }, 3);
    // The radius of 30 makes a box of 61 pixels, wider than the 27 x 19 image, so at each pixel
    // the window runs past both borders. 0.5 and 2.25 exercise the fractional edge.
    for (double radius : { 0.5, 1.0, 2.25, 6.0, 30.0 }) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        for (BlurEdge edge : { BlurEdge::Clamp, BlurEdge::Transparent })
            EXPECT_LE(maxDifference(boxBlur(image, radius, { edge }), naiveBox(image, radius, edge)), 1.0);
    }
}

TEST(BlurFiltersTest, MotionBlurAlongAnAxisIsABox)
{
    const QImage image = filtertest::noiseImage({ 33, 21 }, 11);
    struct Case
    {
        double radius;
        double degrees;
        bool vertical;
    };
    // A smear reaches equally far both ways, so 180 degrees must act like 0 and -90 like 90.
    for (const Case &c :
         { Case { 4, 0, false }, Case { 2.5, 180, false }, Case { 6, 90, true }, Case { 3.25, -90, true } }) {
        SCOPED_TRACE(testing::Message() << "angle " << c.degrees);
        const QImage blurred = motionBlur(image, c.radius, c.degrees * std::numbers::pi / 180);
        EXPECT_LE(maxDifference(blurred, naiveAxisMotion(image, c.radius, c.vertical)), 1.0);
    }
}

TEST(BlurFiltersTest, MotionBlurFollowsItsLine)
{
    const QImage image = filtertest::smoothImage({ 40, 30 });
    for (double degrees : { 30.0, 45.0, 60.0, 120.0, -70.0, 200.0 }) {
        SCOPED_TRACE(testing::Message() << "angle " << degrees);
        const double angle = degrees * std::numbers::pi / 180;
        // The filter and the reference may interpolate between pixels differently, so up to 3
        // levels are allowed, and a smooth picture keeps that difference small.
        EXPECT_LE(maxDifference(motionBlur(image, 8, angle), naiveMotion(image, 8, angle)), 3.0);
    }
}

TEST(BlurFiltersTest, MotionBlurSmearsADotCounterClockwiseOnScreen)
{
    QImage dot(61, 61, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    // The dot sits in the exact centre of 61 x 61 pixels. With a radius of 20 the smear ends about
    // 10 pixels before the border, so nothing is cut off to skew the measured axis.
    dot.setPixel(30, 30, qRgba(255, 255, 255, 255));
    for (double degrees : { 0.0, 30.0, 60.0, 90.0, 135.0 }) {
        SCOPED_TRACE(testing::Message() << "angle " << degrees);
        const double angle = degrees * std::numbers::pi / 180;
        const QImage blurred = motionBlur(dot, 20, angle, { BlurEdge::Transparent });
        // The principal axis of the smear, with y pointing up.
        double sxx = 0, syy = 0, sxy = 0, mass = 0;
        for (int y = 0; y < blurred.height(); ++y)
            for (int x = 0; x < blurred.width(); ++x) {
                // The dot is white on transparent, so alpha alone tells how much of it landed on
                // each pixel.
                const double w = qAlpha(blurred.pixel(x, y));
                const double u = x - 30.0;
                const double v = 30.0 - y;
                sxx += w * u * u;
                syy += w * v * v;
                sxy += w * u * v;
                mass += w;
            }
        // The direction of largest spread, from the second moments. For a line at angle a, sxx −
        // syy goes with cos 2a and 2·sxy with sin 2a, so half the arctangent gives a back.
        const double axis = 0.5 * std::atan2(2 * sxy, sxx - syy);
        // An axis has no front or back, so angles are compared modulo a half turn: 135 degrees
        // counts as -45.
        const double wanted = std::remainder(angle, std::numbers::pi);
        // Taking the remainder again matters near the vertical, where +90 and -90 degrees are the
        // same axis. The tolerance of 0.03 radians is about 1.7 degrees.
        EXPECT_NEAR(std::remainder(axis - wanted, std::numbers::pi), 0.0, 0.03);
        // A uniform line from −20 to 20 has a variance of 20²/3 along it.
        EXPECT_NEAR((sxx + syy) / mass, 400.0 / 3, 15.0);
    }
}

TEST(BlurFiltersTest, TransparentSurroundingsBleedNoColour)
{
    for (const NamedBlur &named : everyBlur()) {
        SCOPED_TRACE(named.name);
        for (BlurEdge edge : { BlurEdge::Clamp, BlurEdge::Transparent }) {
            const QImage blurred = named.blur(redNextToTransparent(), { edge, BlurExtent::Grown }, {});
            bool sawFade = false;
            for (int y = 0; y < blurred.height(); ++y)
                for (int x = 0; x < blurred.width(); ++x) {
                    const QRgb pixel = blurred.pixel(x, y);
                    // Dividing by a small alpha magnifies rounding: at alpha 40 one stored level
                    // is about 6.4 levels of colour, which is roughly the slack the two colour
                    // limits below allow.
                    if (qAlpha(pixel) < 40)
                        continue;
                    // Requires some pixel with alpha from 40 to 199. Without it the colour checks
                    // could pass on solid red alone and say nothing about the fringe.
                    sawFade = sawFade || qAlpha(pixel) < 200;
                    const QColor colour = filtertest::unpremultiplied(pixel);
                    ASSERT_GE(colour.red(), 248) << x << "," << y;
                    ASSERT_LE(std::max(colour.green(), colour.blue()), 6) << x << "," << y;
                }
            EXPECT_TRUE(sawFade);
        }
    }
}

TEST(BlurFiltersTest, ClampedEdgesKeepAFlatImageFlat)
{
    QImage flat(61, 41, QImage::Format_RGB32);
    flat.fill(QColor(200, 120, 40));
    for (const NamedBlur &named : everyBlur()) {
        SCOPED_TRACE(named.name);
        const QImage clamped = named.blur(flat, { BlurEdge::Clamp }, {});
        EXPECT_EQ(clamped.format(), kFilterFormat);
        // No tolerance here: the average of equal pixels must be that same value, so a kernel
        // whose weights do not add up exactly would show.
        EXPECT_EQ(maxDifference(clamped, flat), 0.0);
        const QImage faded = named.blur(flat, { BlurEdge::Transparent }, {});
        EXPECT_EQ(faded.size(), flat.size());
        EXPECT_LT(qAlpha(faded.pixel(0, 0)), 200);
        // The centre is at least 20 pixels from each border, beyond the reach of these blurs, so
        // it stays fully opaque while the corner fades.
        EXPECT_EQ(qAlpha(faded.pixel(30, 20)), 255);
    }
}

TEST(BlurFiltersTest, GrownExtentKeepsTheWholeFadeAndMovesTheOffset)
{
    QImage image = filtertest::noiseImage({ 12, 9 }, 5);
    image.setOffset({ 100, 50 });
    const double sigma = 2.0;
    const QImage grown = gaussianBlur(image, sigma, { BlurEdge::Transparent, BlurExtent::Grown });
    // The extra width is split evenly between left and right. The test reads it from the result
    // instead of assuming a formula, and just requires more than two sigmas.
    const int grow = (grown.width() - image.width()) / 2;
    ASSERT_GT(grow, 2 * sigma);
    EXPECT_EQ(grown.height(), image.height() + 2 * grow);
    // The offset moves back by the added margin, so each source pixel keeps its place: 100 - grow
    // plus a column shift of grow is 100 again.
    EXPECT_EQ(grown.offset(), QPoint(100 - grow, 50 - grow));
    EXPECT_LE(maxDifference(grown, naiveGaussian(image, sigma, BlurEdge::Transparent, grow)), 3.0);
    // The outermost ring is where the blur stops reaching.
    EXPECT_EQ(qAlpha(grown.pixel(0, 0)), 0);

    const QImage kept = gaussianBlur(image, sigma, { BlurEdge::Transparent });
    EXPECT_EQ(kept.size(), image.size());
    EXPECT_EQ(kept.offset(), image.offset());
}

TEST(BlurFiltersTest, AnyInputFormatBlursAsItsPremultipliedForm)
{
    const QImage straight = filtertest::noiseImage({ 20, 14 }, 9).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(
        maxDifference(gaussianBlur(straight, 3.0), gaussianBlur(straight.convertToFormat(kFilterFormat), 3.0)), 0.0);
    // Must be opaque, because converting to RGB32 drops the alpha; with transparency the two
    // inputs would be different pictures.
    const QImage opaque = filtertest::noiseImage({ 20, 14 }, 9, true);
    EXPECT_EQ(maxDifference(boxBlur(opaque.convertToFormat(QImage::Format_RGB32), 2.0), boxBlur(opaque, 2.0)), 0.0);
}

TEST(BlurFiltersTest, NoRadiusOrNoImageChangesNothing)
{
    const QImage image = filtertest::noiseImage({ 8, 6 }, 1).convertToFormat(QImage::Format_ARGB32);
    // NaN is listed separately because comparisons with it are false, so a plain test for radius
    // <= 0 would let it through.
    for (double radius : { 0.0, -3.0, std::nan("") }) {
        for (const QImage &result :
             { gaussianBlur(image, radius), boxBlur(image, radius), motionBlur(image, radius, 0.3) }) {
            // Nothing is blurred, yet the result still arrives in the filter format, so callers
            // need not handle a second format.
            EXPECT_EQ(result.format(), kFilterFormat);
            EXPECT_EQ(maxDifference(result, image), 0.0);
        }
    }
    EXPECT_TRUE(gaussianBlur(QImage(), 5).isNull());
    EXPECT_TRUE(motionBlur(QImage(), 5, 1).isNull());
}

TEST(BlurFiltersTest, SplittingAcrossThreadsGivesTheSamePixels)
{
    // Large and with odd sides, so that the bands handed to the threads cannot all be the same
    // size.
    const QImage image = filtertest::noiseImage({ 701, 433 }, 21);
    for (const NamedBlur &named : everyBlur()) {
        SCOPED_TRACE(named.name);
        for (BlurEdge edge : { BlurEdge::Clamp, BlurEdge::Transparent }) {
            const QImage one = named.blur(image, { edge, BlurExtent::Grown }, { 1 });
            const QImage many = named.blur(image, { edge, BlurExtent::Grown }, { 8 });
            // Compares whole images exactly. A running sum started anew at a band's edge would
            // show here even if it were off by a single level.
            EXPECT_EQ(one, many);
        }
    }
}

TEST(BlurFiltersTest, BlursCanRunOnEveryPoolThreadAtOnce)
{
    // Each blur hands bands to the same pool that runs it; with every pool
    // thread busy the calling threads do the work themselves.
    const QImage image = filtertest::noiseImage({ 320, 240 }, 13);
    const QImage expected = gaussianBlur(image, 6, {}, { 1 });
    QThreadPool *pool = QThreadPool::globalInstance();
    // Twice as many tasks as threads keeps the pool full while each blur asks it for help. A blur
    // that waited for a free thread would then block for good.
    const int tasks = pool->maxThreadCount() * 2;
    // Sized before the tasks start, so each task writes its own slot and the vector never
    // reallocates under them.
    std::vector<QImage> results(tasks);
    for (int task = 0; task < tasks; ++task)
        pool->start([&, task] { results[task] = gaussianBlur(image, 6); });
    // Gives up after a minute, which turns a deadlock into a failure. It also has to come before
    // the results are read, since the tasks write them from other threads.
    ASSERT_TRUE(pool->waitForDone(60000));
    for (const QImage &result : results)
        EXPECT_EQ(result, expected);
}
