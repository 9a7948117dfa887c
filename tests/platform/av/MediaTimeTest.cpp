/*
 * Checks the arithmetic of MediaTime, a time held as a whole number of units with a timescale of
 * units per second. Tables of inputs and expected values drive conversion and rounding, while
 * single expectations cover comparison and timescales below one. Nothing is shared between the
 * tests but the two limits of a 64-bit value.
 */
#include "platform/av/MediaTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::MediaTime;

namespace {

constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
constexpr qint64 kSmallest = std::numeric_limits<qint64>::min();

struct Conversion
{
    MediaTime from;
    qint32 timescale;
    qint64 value;
};

struct FromSeconds
{
    double seconds;
    qint32 timescale;
    qint64 value;
};

} // namespace

TEST(MediaTime, ConvertsBetweenTimeScalesExactlyOrToTheNearestUnit)
{
    // Where no timescale is given the value counts 600ths of a second: 900 / 600 is 1.5 s, hence
    // 1500000 millionths.
    const Conversion conversions[] = {
        { MediaTime(5, 10), 600, 300 },       // exact
        { MediaTime(900), 1000000, 1500000 }, // exact
        { MediaTime(1), 1000000, 1667 },      // 1666.67
        { MediaTime(-1), 1000000, -1667 },    // -1666.67
        { MediaTime(1, 2), 1, 1 },            // halves away from zero
        { MediaTime(-1, 2), 1, -1 },
        { MediaTime(3, 4), 2, 2 },                 // 1.5
        { MediaTime(1, 4), 2, 1 },                 // 0.5
        { MediaTime(1001, 30000), 600, 20 },       // one NTSC frame: 20.02
        { MediaTime(kLargest, 1), 600, kLargest }, // saturates
        { MediaTime(kSmallest, 1), 600, kSmallest },
        { MediaTime(kLargest, 600), 1, kLargest / 600 }, // no overflow on the way
    };
    for (const Conversion &c : conversions) {
        const MediaTime converted = c.from.convertedTo(c.timescale);
        EXPECT_EQ(converted.value(), c.value) << c.from.value() << "/" << c.from.timescale() << " to " << c.timescale;
        // Holds for the saturated rows too: clamping touches the value and leaves the requested
        // timescale.
        EXPECT_EQ(converted.timescale(), c.timescale);
    }
}

TEST(MediaTime, FromSecondsRoundsToTheNearestUnitAndSaturates)
{
    // NaN has no nearest unit and becomes zero. 1e300 is finite, yet times 600 it is far beyond 64
    // bits, so it clamps like infinity.
    const FromSeconds cases[] = {
        { 1.5, 600, 900 },
        { 0.25, 2, 1 }, // half a unit, away from zero
        { -0.25, 2, -1 },
        { 0.2, 2, 0 },
        { 1.0 / 3.0, 600, 200 },
        { std::nan(""), 600, 0 },
        { std::numeric_limits<double>::infinity(), 600, kLargest },
        { -std::numeric_limits<double>::infinity(), 600, kSmallest },
        { 1e300, 600, kLargest },
    };
    for (const FromSeconds &c : cases) {
        const MediaTime time = MediaTime::fromSeconds(c.seconds, c.timescale);
        EXPECT_EQ(time.value(), c.value) << c.seconds;
        EXPECT_EQ(time.timescale(), c.timescale) << c.seconds;
    }
    EXPECT_EQ(MediaTime::fromSeconds(2.0).timescale(), MediaTime::kDefaultTimescale);
    EXPECT_DOUBLE_EQ(MediaTime(900).seconds(), 1.5);
    EXPECT_DOUBLE_EQ(MediaTime(-1, 4).seconds(), -0.25);
}

TEST(MediaTime, ComparesExactlyAcrossTimeScales)
{
    EXPECT_EQ(MediaTime(1, 2), MediaTime(300, 600));
    // Cross products differ by one: 1 × 601 against 3 × 200.
    EXPECT_NE(MediaTime(1, 3), MediaTime(200, 601));
    EXPECT_LT(MediaTime(1, 3), MediaTime(201, 600));
    EXPECT_GT(MediaTime(-1, 3), MediaTime(-201, 600));
    // Products beyond 64 bits: a double or a 64-bit cross product would get these wrong.
    EXPECT_GT(MediaTime(kLargest, 1), MediaTime(kLargest, 2));
    // As doubles both values round to 2^63 and would compare equal.
    EXPECT_LT(MediaTime(kLargest - 1, 1000000), MediaTime(kLargest, 1000000));
    EXPECT_EQ(MediaTime(kLargest, 1), MediaTime(kLargest, 1));
}

TEST(MediaTime, TimeScalesBelowOneCountWholeSeconds)
{
    EXPECT_EQ(MediaTime(3, 0).timescale(), 1);
    EXPECT_EQ(MediaTime(3, -600).timescale(), 1);
    // The timescale 0 is taken as 1, so 2.5 s rounds away from zero to 3.
    EXPECT_EQ(MediaTime::fromSeconds(2.5, 0), MediaTime(3, 1));
    EXPECT_EQ(MediaTime(900).convertedTo(0), MediaTime(2, 1));
}
