/*
 * Checks how a hex number and a separate alpha become a colour, through the free function and
 * through KLValue::colorFromHex(), which must agree. The low three bytes are red, green and blue
 * from high to low. Each is divided by 256, so even a full byte stays below 1.
 */
#include "shared/values/NSColorFromHex.h"

#include "ComponentTolerance.h"
#include "shared/values/KLValue.h"

#include <gtest/gtest.h>

namespace {

struct HexCase
{
    quint32 value;
    double alpha;
    double red, green, blue;
};

TEST(NSColorFromHex, dividesEachByteBy256AndPassesAlphaThrough)
{
    const HexCase cases[] = {
        { 0x000000, 0.5, 0.0, 0.0, 0.0 },
        { 0xFFFFFF, 1.0, 255.0 / 256, 255.0 / 256, 255.0 / 256 },
        { 0xFF8000, 1.0, 255.0 / 256, 128.0 / 256, 0.0 },
        { 0x1CB2FE, 0.25, 28.0 / 256, 178.0 / 256, 254.0 / 256 },
    };
    for (const HexCase &c : cases) {
        // A failure shows the value in decimal: 0xFF8000 appears as 16744448.
        SCOPED_TRACE(c.value);
        for (const QColor &color : { NSColorFromHex(c.value, c.alpha), KLValue::colorFromHex(c.value, c.alpha) }) {
            EXPECT_NEAR(color.redF(), c.red, kComponentTolerance);
            EXPECT_NEAR(color.greenF(), c.green, kComponentTolerance);
            EXPECT_NEAR(color.blueF(), c.blue, kComponentTolerance);
            EXPECT_NEAR(color.alphaF(), c.alpha, kComponentTolerance);
        }
    }
}

TEST(NSColorFromHex, whiteIsNeverReached)
{
    // A full byte gives 255/256, about 0.9961, so the result differs from true white.
    EXPECT_LT(NSColorFromHex(0xFFFFFF, 1.0).redF(), 255.0 / 256 + kComponentTolerance);
    EXPECT_NE(NSColorFromHex(0xFFFFFF, 1.0), QColor::fromRgbF(1, 1, 1));
}

TEST(NSColorFromHex, ignoresTheTopByte)
{
    // The top byte is not read as alpha: 0x12345678 gives the colour of 0x345678, and 0xFF000000
    // gives black with the alpha of 0.7.
    for (const quint32 value : { 0x00123456u, 0x12345678u, 0xFF000000u }) {
        EXPECT_EQ(NSColorFromHex(value, 0.7), NSColorFromHex(value & 0xFFFFFFu, 0.7)) << value;
        EXPECT_EQ(KLValue::colorFromHex(value, 0.7), NSColorFromHex(value & 0xFFFFFFu, 0.7)) << value;
    }
}

} // namespace
