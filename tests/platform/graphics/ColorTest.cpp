/*
 * Checks the conversions between Color, with its double components, and QColor in both directions
 * and then as a round trip. Comparisons are exact, so a component k / 65535 has to come back as
 * the same k.
 */
#include "platform/graphics/Color.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::Color;

TEST(Color, TakesTheSixteenBitComponentsOfAQColor)
{
    EXPECT_EQ(Color::fromQColor(QColor::fromRgba64(1, 65534, 32767, 65535)),
              (Color { 1 / 65535.0, 65534 / 65535.0, 32767 / 65535.0, 1 }));
    // Other colour models give their RGB form.
    EXPECT_EQ(Color::fromQColor(QColor::fromHsvF(0.0f, 1.0f, 1.0f, 1.0f)), (Color { 1, 0, 0, 1 }));
    // Eight-bit 51 widens to 51 · 257 = 13107, and 13107 / 65535 is exactly 0.2. Zero alpha must
    // not wipe out the colour.
    EXPECT_EQ(Color::fromQColor(QColor(51, 102, 153, 0)), (Color { 0.2, 0.4, 0.6, 0 }));
    EXPECT_FALSE(Color::fromQColor(QColor()));
}

TEST(Color, DrawsWithComponentsClampedToTheUnitRange)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        Color color;
        QColor drawn;
    };
    // Negative values and NaN draw as 0, values above 1 and infinity as 1.
    const Case cases[] = {
        { { 1.5, -0.5, 0.25, 2 }, QColor::fromRgbF(1, 0, 0.25f, 1) },
        { { std::numeric_limits<double>::quiet_NaN(), infinity, -infinity, 0.5 }, QColor::fromRgbF(0, 1, 0, 0.5f) },
        { { 0, 0, 0, 0 }, QColor::fromRgbF(0, 0, 0, 0) },
    };
    for (const Case &c : cases) {
        const QColor drawn = c.color.toQColor();
        EXPECT_EQ(drawn.spec(), QColor::Rgb);
        EXPECT_EQ(drawn.rgba64(), c.drawn.rgba64());
    }
}

TEST(Color, ASixteenBitColourSurvivesItsDrawingForm)
{
    const Color color { 13107 / 65535.0, 1 / 65535.0, 65535 / 65535.0, 40000 / 65535.0 };
    EXPECT_EQ(Color::fromQColor(color.toQColor()), color);
}

} // namespace
