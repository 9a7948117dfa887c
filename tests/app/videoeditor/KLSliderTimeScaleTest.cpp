#include "app/videoeditor/KLSliderTimeScale.h"
#include "app/videoeditor/KLPlayerFullScreen.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();
constexpr double kDay = 86400;

} // namespace

// Times are milliseconds of the slider up to 24.8 days; a longer movie
// spreads over the whole range, so a position stands where its time does.
TEST(KLSliderTimeScale, TimesArePositionsWithinTheSlidersRange)
{
    struct Case
    {
        double duration;
        double seconds;
        int position;
    };
    const Case cases[] = {
        { 60, 0, 0 },
        { 60, 12.3456, 12346 },
        { 60, -1, 0 },
        { 60, std::numeric_limits<double>::quiet_NaN(), 0 },
        { 60, 1e300, kLargest },
        { 2147483.647, 2147483.647, kLargest },
        { 50 * kDay, 50 * kDay, kLargest },
        { 50 * kDay, 25 * kDay, kLargest / 2 + 1 },
        { 50 * kDay, 0, 0 },
        { 1e300, 5e299, kLargest / 2 + 1 },
        { std::numeric_limits<double>::infinity(), 1e9, kLargest },
    };
    for (const Case &c : cases) {
        const KLSliderTimeScale scale(c.duration);
        EXPECT_EQ(scale.positionOf(c.seconds), c.position) << c.seconds << " s of " << c.duration;
        EXPECT_LE(scale.maximum(), kLargest);
    }
    const KLSliderTimeScale month(30 * kDay);
    EXPECT_NEAR(month.secondsAt(month.positionOf(10 * kDay)), 10 * kDay, 0.01);
    EXPECT_NEAR(month.secondsAt(month.maximum()), 30 * kDay, 0.01);
}

// The full-screen panel's slider shows where the movie stands, however long.
TEST(KLSliderTimeScale, TheFullScreenSliderStandsWhereTheMovieDoes)
{
    KLFullScreenPanel panel;
    panel.showTimes(20 * kDay, 50 * kDay, true);
    EXPECT_EQ(panel.slider()->maximum(), kLargest);
    EXPECT_NEAR(double(panel.slider()->value()) / panel.slider()->maximum(), 0.4, 1e-6);
    EXPECT_NEAR(panel.timeScale().secondsAt(panel.slider()->value()), 20 * kDay, 0.01);
    panel.showTimes(1.5, 3, false);
    EXPECT_EQ(panel.slider()->maximum(), 3000);
    EXPECT_EQ(panel.slider()->value(), 1500);
}
