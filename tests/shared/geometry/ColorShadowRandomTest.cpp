/*
 * Checks the colour, shadow and random number helpers against known values. Colours are compared
 * component by component through expectRgba, or as hue, saturation and value where the helper
 * works in those terms. The shadow tests do the plain arithmetic on a Shadow value first. They
 * then make a bitmap the current context with a Scope, call the helper, and read back either the
 * context's state or its pixels. The random tests can only check ranges and spread.
 */
#include "shared/geometry/ColorAdditions.h"
#include "shared/geometry/DKRandom.h"
#include "shared/geometry/ShadowAdditions.h"

#include "platform/graphics/BitmapContext.h"
#include "testsupport/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::BezierPath;
using platform::GraphicsContext;
using platform::Shadow;

// QColor keeps 16 bits a component.
constexpr qreal kComponentTolerance = 2.0 / 65535.0;

// Alpha defaults to 1, so calls that leave it out also check that the colour is opaque. The
// accessors convert, so a colour held as HSV can be compared as well.
void expectRgba(const QColor &c, qreal r, qreal g, qreal b, qreal a = 1.0)
{
    EXPECT_NEAR(c.redF(), r, kComponentTolerance);
    EXPECT_NEAR(c.greenF(), g, kComponentTolerance);
    EXPECT_NEAR(c.blueF(), b, kComponentTolerance);
    EXPECT_NEAR(c.alphaF(), a, kComponentTolerance);
}

// --- Colours -----------------------------------------------------------------------

TEST(Colors, FromWavelength)
{
    // Just outside 380 … 780 nm the result is opaque black rather than no colour.
    expectRgba(geometry::colorWithWavelength(379.9), 0, 0, 0);
    expectRgba(geometry::colorWithWavelength(781), 0, 0, 0);
    // Brightness falls to 0.3 at both ends of the range and is then raised to the power 0.8,
    // giving about 0.382. It is worked out in float so that the rounding matches closely.
    const qreal dim = std::pow(0.3f, 0.8f);
    expectRgba(geometry::colorWithWavelength(380), dim, 0, dim);
    expectRgba(geometry::colorWithWavelength(440), 0, 0, 1);
    expectRgba(geometry::colorWithWavelength(490), 0, 1, 1);
    expectRgba(geometry::colorWithWavelength(700), 1, 0, 0);
    expectRgba(geometry::colorWithWavelength(780), dim, 0, 0);
    // Inside a band: 560 nm is yellow-green, (50/70)^0.8 red.
    expectRgba(geometry::colorWithWavelength(560), std::pow(float(50.0 / 70.0), 0.8f), 1, 0);
}

TEST(Colors, FromHexString)
{
    // Either case of hex digit is accepted, and text after the sixth digit is ignored. 0x80 is
    // 128, hence 128/255.
    expectRgba(*geometry::colorWithHexString("#FF8000"), 1, 128.0 / 255, 0);
    expectRgba(*geometry::colorWithHexString("#00ff00"), 0, 1, 0);
    expectRgba(*geometry::colorWithHexString("#102030 and more"), 16.0 / 255, 32.0 / 255, 48.0 / 255);
    // A missing # or fewer than six digits gives an empty result, so callers have to check before
    // they dereference.
    EXPECT_FALSE(geometry::colorWithHexString("ff0000"));
    EXPECT_FALSE(geometry::colorWithHexString("#fff"));
    EXPECT_FALSE(geometry::colorWithHexString(""));
}

TEST(Colors, HexStringRoundsToTheNearestByte)
{
    // 0.5 × 255 = 127.5 rounds up to 128, or 80 in hex, where cutting off would give 7F. In the
    // same way 25.5 becomes 1A and 76.5 becomes 4D below.
    EXPECT_EQ(geometry::hexString(QColor::fromRgbF(1, 0.5, 0)), "#FF8000");
    EXPECT_EQ(geometry::hexString(QColor::fromRgbF(0.1, 0.2, 0.3)), "#1A334D");
    // The string is made of red, green and blue even when the colour is stored as HSV.
    EXPECT_EQ(geometry::hexString(QColor::fromHsvF(0, 1, 1)), "#FF0000");
}

TEST(Colors, InversionLuminosityAndContrast)
{
    // Each component c becomes 1 − c; alpha is kept.
    expectRgba(geometry::invertedColor(QColor::fromRgbF(0.2, 0.4, 0.6, 0.5)), 0.8, 0.6, 0.4, 0.5);
    EXPECT_NEAR(geometry::luminosity(QColor::fromRgbF(0, 1, 0)), 0.71516, 1e-6);
    // Green weighs 0.715 in the luminosity and so calls for black, while blue weighs only 0.072
    // and calls for white.
    EXPECT_EQ(geometry::contrastingColor(QColor::fromRgbF(0, 1, 0)), QColor(Qt::black));
    EXPECT_EQ(geometry::contrastingColor(QColor::fromRgbF(0, 0, 1)), QColor(Qt::white));
    // The grey has the colour's luminosity in all three components; the variant below also takes
    // the alpha to use.
    expectRgba(geometry::colorWithLuminosity(QColor::fromRgbF(1, 0, 0)), 0.212671, 0.212671, 0.212671);
    expectRgba(
        geometry::rgbGreyWithLuminosityFrom(QColor::fromRgbF(0, 0, 1), 0.25), 0.072169, 0.072169, 0.072169, 0.25);
    expectRgba(geometry::veryLightGrey(), 0.9, 0.9, 0.9);
}

TEST(Colors, BlendsWeighEachComponent)
{
    const QColor red = QColor::fromRgbF(1, 0, 0, 1);
    const QColor blue = QColor::fromRgbF(0, 0, 1, 0);
    // Each weight moves its own component from the first colour towards the second: red 1 − 0.25 =
    // 0.75, blue all the way to 1, alpha halfway to 0.5.
    expectRgba(geometry::colorWithRGBBlendFrom(red, blue, { 0.25, 0, 1, 0.5 }), 0.75, 0, 1, 0.5);
    expectRgba(geometry::colorWithRGBAverageFrom(red, blue), 0.5, 0, 0.5, 0.5);
    // Amounts beyond 0 … 1 give components a colour cannot hold.
    expectRgba(geometry::colorWithRGBBlendFrom(red, blue, { 2, 0, 2, 0 }), 0, 0, 1, 1);
}

TEST(Colors, HsbOperationsTakeHueAndSaturationFromTheOther)
{
    const QColor darkRed = QColor::fromHsvF(0, 1, 0.5, 0.8);
    const QColor paleGreen = QColor::fromHsvF(1.0 / 3, 0.25, 1);
    // Only the hue changes hands; saturation, value and alpha stay those of the first colour.
    const QColor hue = geometry::colorWithHueFrom(darkRed, paleGreen);
    EXPECT_NEAR(hue.hsvHueF(), 1.0 / 3, 1e-4);
    EXPECT_NEAR(hue.hsvSaturationF(), 1, 1e-4);
    EXPECT_NEAR(hue.valueF(), 0.5, 1e-4);
    EXPECT_NEAR(hue.alphaF(), 0.8, 1e-4);
    const QColor both = geometry::colorWithHueAndSaturationFrom(darkRed, paleGreen);
    EXPECT_NEAR(both.hsvSaturationF(), 0.25, 1e-4);
    EXPECT_NEAR(both.valueF(), 0.5, 1e-4);
    // Hue is the plain mean, (0 + 1/3) / 2 = 1/6. Qt reports a hue of −1 for a grey, which would
    // average to −1/3 in the last check, so the helper has to put 0 in its place.
    const QColor average = geometry::colorWithHSBAverageFrom(darkRed, paleGreen);
    EXPECT_NEAR(average.hsvHueF(), 1.0 / 6, 1e-4);
    EXPECT_NEAR(average.valueF(), 0.75, 1e-4);
    // A grey has hue 0, so it blends like red.
    EXPECT_NEAR(geometry::colorWithHSBAverageFrom(geometry::rgbGrey(0.5), paleGreen).hsvHueF(), 1.0 / 6, 1e-4);
}

// --- Shadows --------------------------------------------------------------------------

TEST(Shadows, AngleAndDistance)
{
    Shadow shadow;
    // The offset is (cos, sin) of the angle times the distance. The cosine of 90° is not exactly 0
    // in floating point, hence the tolerance.
    geometry::setShadowAngleInDegrees(shadow, 90, 10);
    EXPECT_NEAR(shadow.offset.width(), 0, 1e-6);
    EXPECT_NEAR(shadow.offset.height(), 10, 1e-6);
    EXPECT_FLOAT_EQ(geometry::shadowAngleInDegrees(shadow), 90);
    EXPECT_FLOAT_EQ(geometry::distance(shadow), 10);
    geometry::setShadowAngle(shadow, -M_PI / 4, std::sqrt(2.0));
    EXPECT_FLOAT_EQ(shadow.offset.width(), 1);
    EXPECT_FLOAT_EQ(shadow.offset.height(), -1);
    EXPECT_FLOAT_EQ(geometry::shadowAngle(shadow), -M_PI / 4);
}

TEST(Shadows, ExtraSpaceComparesTheOffsetBySign)
{
    // The larger signed component counts, not the larger magnitude: max(−10, 2) + 3 = 5, and below
    // max(4, −6) + 0 = 4.
    EXPECT_EQ(geometry::extraSpace(Shadow { QSizeF(-10, 2), 3 }), 5);
    EXPECT_EQ(geometry::extraSpace(Shadow { QSizeF(4, -6), 0 }), 4);
}

TEST(Shadows, AbsoluteShadowFollowsTheTransform)
{
    auto bitmap = platform::BitmapContext::create(QSize(20, 20), platform::BitmapFormat::PremultipliedARGB32, false);
    // The shadow helpers take no context argument; they work on the one this scope makes current.
    GraphicsContext::Scope scope(*bitmap);
    bitmap->scale(2, 3);
    const Shadow shadow { QSizeF(1, 1), 4, Qt::red };
    geometry::setAbsolute(shadow);
    // The offset is scaled per axis, (1 × 2, 1 × 3), while the blur has a single factor, here 2.
    // The flipped form below negates the height.
    EXPECT_EQ(bitmap->shadow()->offset, QSizeF(2, 3));
    EXPECT_EQ(bitmap->shadow()->blurRadius, 8);
    EXPECT_EQ(bitmap->shadow()->color, QColor(Qt::red));
    geometry::setAbsoluteFlipped(shadow, true);
    EXPECT_EQ(bitmap->shadow()->offset, QSizeF(2, -3));
}

TEST(Shadows, ApproximateShadowIsThePathMovedAndUnblurred)
{
    auto bitmap = platform::BitmapContext::create(QSize(40, 40), platform::BitmapFormat::PremultipliedARGB32, false);
    GraphicsContext::Scope scope(*bitmap);
    // The square at 0 … 10 is drawn at 20 … 30, and the stroke of width 2 extends it by 1 to 31.
    // Pixel 30 is therefore still painted and pixel 32 is not, though the shadow asks for a blur
    // of 10.
    const Shadow shadow { QSizeF(20, 0), 10, Qt::blue };
    geometry::drawApproximateShadowWithPath(
        shadow, BezierPath::withRect({ 0, 0, 10, 10 }), geometry::kShadowDrawFill | geometry::kShadowDrawStroke, 2);
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(pixelprobe::at(image, 25, 5), QColor(Qt::blue));
    EXPECT_EQ(pixelprobe::at(image, 5, 5).alpha(), 0);
    EXPECT_EQ(pixelprobe::at(image, 30, 5), QColor(Qt::blue)); // the stroke's outer half
    EXPECT_EQ(pixelprobe::at(image, 32, 5).alpha(), 0);        // no blur beyond it
}

TEST(Shadows, ApproximateShadowOfAnEmptyPathDrawsNothing)
{
    auto bitmap = platform::BitmapContext::create(QSize(10, 10), platform::BitmapFormat::PremultipliedARGB32, false);
    GraphicsContext::Scope scope(*bitmap);
    bitmap->setFillColor(Qt::green);
    geometry::drawApproximateShadowWithPath(Shadow { QSizeF(1, 1), 0, Qt::blue }, BezierPath(), 1, 1);
    // The context has to come back with its own fill colour, not the shadow's.
    EXPECT_EQ(bitmap->fillColor(), QColor(Qt::green));
}

// --- Random numbers ----------------------------------------------------------------------

TEST(Random, StaysInItsRanges)
{
    // Both start outside the range on the wrong side, so the first number replaces them.
    double low = 1, high = -1;
    for (int i = 0; i < 100000; ++i) {
        const double r = DKRandom::randomPositiveOrNegativeNumber();
        // Assertions end the test at the first bad number instead of reporting up to 100000 of
        // them.
        ASSERT_GE(r, -0.5);
        ASSERT_LT(r, 0.5);
        low = std::min(low, r);
        high = std::max(high, r);
        const double u = DKRandom::randomNumber();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // The numbers spread over the range.
    EXPECT_LT(low, -0.49);
    EXPECT_GT(high, 0.49);
}

} // namespace
