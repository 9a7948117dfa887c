/*
 * Checks constant colour fills and the colour matrix against pixels worked out by hand or by
 * double-precision arithmetic. Results are compared in premultiplied form, while the matrix itself
 * is expected to act on colours with their alpha divided out.
 */
#include "platform/graphics/ColorFilters.h"

#include "FilterTestSupport.h"

#include <gtest/gtest.h>

using namespace platform::filters;
using filtertest::maxDifference;
using filtertest::ReferenceImage;

TEST(ColorFiltersTest, ConstantColorIsPremultiplied)
{
    const QImage image = constantColor({ 3, 2 }, QColor(200, 100, 50, 128));
    EXPECT_EQ(image.format(), kFilterFormat);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(2, 1), qPremultiply(qRgba(200, 100, 50, 128)));
}

TEST(ColorFiltersTest, MatrixWorksOnUnpremultipliedColour)
{
    const QImage image = filtertest::noiseImage({ 19, 13 }, 3);
    ColorMatrix swapAndFade;
    swapAndFade.red = { 0, 0, 1, 0 };
    swapAndFade.blue = { 1, 0, 0, 0 };
    swapAndFade.green = { 0.5f, 0.5f, 0, 0 };
    swapAndFade.alpha = { 0, 0, 0, 0.5f };
    swapAndFade.bias = { 0.1f, 0, 0, 0.25f };
    const ReferenceImage source = filtertest::referenceOf(image);
    ReferenceImage expected(source.width, source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const auto &p = source.at(x, y);
            // A transparent pixel counts as black here, so the bias alone colours it: outA is 0.25
            // and the red 255 · 0.25 · 0.1 ≈ 6.4.
            const double a = p[3] / 255;
            const double r = a > 0 ? p[0] / 255 / a : 0;
            const double g = a > 0 ? p[1] / 255 / a : 0;
            const double b = a > 0 ? p[2] / 255 / a : 0;
            const double outA = std::min(1.0, 0.5 * a + 0.25);
            // Red passes 1 once b exceeds 0.9, and must be clamped before the alpha is multiplied
            // in, or the premultiplied red would exceed the alpha.
            expected.at(x, y)
                = { 255 * outA * std::min(1.0, b + 0.1), 255 * outA * (0.5 * r + 0.5 * g), 255 * outA * r, 255 * outA };
        }
    EXPECT_LE(maxDifference(colorMatrix(image, swapAndFade), expected), 1.0);
    // The default matrix has to give back each pixel exactly, with no level lost to dividing and
    // multiplying by alpha.
    EXPECT_EQ(maxDifference(colorMatrix(image, ColorMatrix()), image), 0.0);
}

TEST(ColorFiltersTest, TintMakesShadesOfOneColour)
{
    QImage greys(3, 1, QImage::Format_ARGB32);
    greys.setPixel(0, 0, qRgba(255, 255, 255, 255));
    greys.setPixel(1, 0, qRgba(128, 128, 128, 255));
    greys.setPixel(2, 0, qRgba(255, 255, 255, 100));
    const QImage tinted = colorMatrix(greys, ColorMatrix::tint(QColor(255, 128, 0)));
    EXPECT_EQ(tinted.pixel(0, 0), qRgb(255, 128, 0));
    // 128 · 128 / 255 ≈ 64.3, hence a green of 64.
    EXPECT_EQ(tinted.pixel(1, 0), qRgb(128, 64, 0));
    EXPECT_EQ(tinted.pixel(2, 0), qPremultiply(qRgba(255, 128, 0, 100)));
}
