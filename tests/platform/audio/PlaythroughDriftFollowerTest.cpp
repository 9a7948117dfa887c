#include "platform/audio/PlaythroughDriftFollower.h"

#include <gtest/gtest.h>

#include <cmath>

// A ring filled by an input whose clock runs `drift` faster than the output's
// and emptied by the output at the follower's rate, in 10 ms slices with the
// input arriving in pieces of 20 ms: the fill settles at what it was in the
// first second and the rate at the drift, or at its bound for a drift beyond it;
// clocks that keep together, or drift by less than a frame a second, leave the
// rate at exactly 1 most of the time, with short corrections of a fraction of
// a percent once the queues are out by more than they absorb.
TEST(PlaythroughDriftFollower, FollowsTheDriftWithinItsBounds)
{
    struct Case
    {
        double drift;
        double settledRate;
        bool fillSettles;
        bool rests;
    };
    constexpr double kRate = 48000;
    constexpr double kTarget = 2048;
    for (const Case &c : { Case { 0, 1.0, true, true }, Case { 0.00002, 1.0, true, true }, Case { -0.00002, 1.0, true, true },
                           Case { 0.003, 1.003, true, false }, Case { -0.005, 0.995, true, false }, Case { 0.05, 1.01, false, false } }) {
        SCOPED_TRACE(c.drift);
        platform::PlaythroughDriftFollower follower(kRate);
        double fill = kTarget + 600; // the first slices find more than the target
        double pending = 0;
        double lowest = 2;
        double highest = 0;
        int slicesAtOne = 0;
        for (int slice = 0; slice < 100 * 600; ++slice) {
            pending += 480 * (1 + c.drift);
            if (slice % 2 == 1) {
                fill += pending;
                pending = 0;
            }
            const double rate = follower.update(fill, 0.01);
            if (slice < 100) {
                ASSERT_EQ(rate, 1.0) << "learning the fill";
            }
            fill -= 480 * rate;
            if (slice > 100 * 500) {
                lowest = std::min(lowest, rate);
                highest = std::max(highest, rate);
                slicesAtOne += rate == 1.0 ? 1 : 0;
            }
            ASSERT_LE(std::fabs(rate - 1), platform::PlaythroughDriftFollower::kMaximumDeviation + 1e-12);
        }
        const double spread = c.rests ? 0.002 : 0.0005;
        EXPECT_NEAR(lowest, c.settledRate, spread);
        EXPECT_NEAR(highest, c.settledRate, spread);
        if (c.rests) {
            EXPECT_GT(slicesAtOne, 100 * 100 / 2);
        } else {
            EXPECT_EQ(slicesAtOne, 0);
        }
        ASSERT_TRUE(follower.targetFillFrames());
        if (c.fillSettles) {
            EXPECT_NEAR(*follower.targetFillFrames(), kTarget + 600 + 480, 600);
            EXPECT_NEAR(fill, *follower.targetFillFrames(), 600);
        }
    }
}

// The play-through's own pattern (60 ms of sound read at each wake-up, the
// fill swinging by a 20 ms piece between wake-ups) with a step of the fill
// after 18 s, as when the output runs dry or the server asks for more after
// a late wake-up: the step is taken back and the rate is at rest at exactly 1
// again within 12 s, and stays there, the fill back at its target.
TEST(PlaythroughDriftFollower, AStepOfTheFillIsTakenBackAndTheRateRestsAgain)
{
    constexpr double kRate = 48000;
    constexpr double kWakeUpSeconds = 0.06;
    constexpr int kStepAt = 300;
    constexpr int kRestedBy = kStepAt + int(12 / kWakeUpSeconds);
    for (const double step : { 960.0, -960.0, 2880.0 }) {
        SCOPED_TRACE(step);
        platform::PlaythroughDriftFollower follower(kRate);
        double fill = 7000;
        int lastCorrection = -1;
        for (int wakeUp = 0; wakeUp < 1000; ++wakeUp) {
            if (wakeUp == kStepAt)
                fill += step;
            const double swing = wakeUp % 2 ? 480 : -480;
            const double rate = follower.update(fill + swing, kWakeUpSeconds);
            ASSERT_LE(std::fabs(rate - 1), platform::PlaythroughDriftFollower::kMaximumDeviation + 1e-12);
            if (rate != 1.0)
                lastCorrection = wakeUp;
            fill -= kRate * kWakeUpSeconds * (rate - 1);
        }
        EXPECT_GE(lastCorrection, kStepAt) << "the step is taken back";
        EXPECT_LT(lastCorrection, kRestedBy);
        ASSERT_TRUE(follower.targetFillFrames());
        EXPECT_NEAR(fill, *follower.targetFillFrames(), kRate * platform::PlaythroughDriftFollower::kAbsorbedSeconds);
    }
}
