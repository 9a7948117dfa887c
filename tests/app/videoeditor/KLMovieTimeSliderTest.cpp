/*
 * Checks how seconds turn into the slider's whole milliseconds, first through the static
 * conversion alone, then through a full-screen panel that passes a position and a duration on to
 * its slider.
 */
#include "app/videoeditor/KLMovieTimeSlider.h"
#include "app/videoeditor/KLPlayerFullScreen.h"

#include <gtest/gtest.h>

#include <limits>

// Times become whole milliseconds of the slider, within its range however
// long the movie.
TEST(KLMovieTimeSlider, TimesBecomeMillisecondsWithinTheSlidersRange)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct Case
    {
        double seconds;
        int milliseconds;
    };
    // 12.3456 s is 12345.6 ms, so cutting off the fraction instead of rounding would give 12345
    // and fail.
    const Case cases[] = {
        { 0, 0 },
        { 12.3456, 12346 },
        { 2147483.647, kLargest },
        { 30 * 86400.0, kLargest }, // a month
        { 1e300, kLargest },
        { -1, 0 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { std::numeric_limits<double>::infinity(), kLargest },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLMovieTimeSlider::millisecondsOf(c.seconds), c.milliseconds) << c.seconds << " s";

    KLFullScreenPanel panel;
    panel.showTimes(40 * 86400.0, 50 * 86400.0, true);
    EXPECT_EQ(panel.slider()->maximum(), kLargest);
    EXPECT_EQ(panel.slider()->value(), kLargest);
    // The same panel is used again, so the maximum must also come down from the largest int to
    // 3000.
    panel.showTimes(1.5, 3, false);
    EXPECT_EQ(panel.slider()->maximum(), 3000);
    EXPECT_EQ(panel.slider()->value(), 1500);
}
