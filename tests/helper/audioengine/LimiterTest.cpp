/*
 * Runs the limiter on short buffers of constant size and compares gains and samples with exact
 * numbers. Each test starts from `LimiterInit`; the gain is kept in the struct, so one call goes
 * on where the last one ended.
 */
#include "helper/audioengine/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(Limiter, SamplesUnderTheThresholdPassAndTheGainStaysAtOne)
{
    Limiter limiter;
    LimiterInit(&limiter, 48000);
    std::vector<float> samples(256, 0.5f);
    EXPECT_FLOAT_EQ(LimiterProcessMono(&limiter, samples.data(), qsizetype(samples.size())), 1.0f);
    EXPECT_EQ(samples.back(), 0.5f);
    EXPECT_FLOAT_EQ(LimiterProcessMono(&limiter, samples.data(), 0), 1.0f);
}

TEST(Limiter, ASquareWaveAboveTheThresholdLowersTheGainSampleBySample)
{
    Limiter limiter;
    LimiterInit(&limiter, 48000);
    std::vector<float> samples = { 2.0f, -2.0f, 2.0f, -2.0f };
    // One sample first: the gain it causes is already applied to it, 2 * 0.84864387 = 1.6972877.
    LimiterProcessMono(&limiter, samples.data(), 1);
    EXPECT_FLOAT_EQ(limiter.gain, 0.84864387f);
    EXPECT_FLOAT_EQ(samples[0], 1.6972877f);
    float before = limiter.gain;
    LimiterProcessMono(&limiter, samples.data() + 1, 3);
    EXPECT_LT(limiter.gain, before);
    // Both samples went in as -2, so the smaller result comes from the gain alone.
    EXPECT_LT(std::fabs(samples[3]), std::fabs(samples[1]));
}

TEST(Limiter, SettersLimitTheirValues)
{
    struct Case
    {
        const char *what;
        void (*set)(Limiter *, float);
        float given;
        float Limiter::*field;
        float expected;
    };
    // Each value given lies outside its limits. A threshold of 20 dB is held at 10, and the linear
    // field follows the held value: 10^(10/20) = 3.1622777.
    const Case cases[] = {
        { "attack of 0", LimiterSetAttack, 0.0f, &Limiter::attack, std::pow(10.0f, -0.002f) },
        { "attack of 1", LimiterSetAttack, 1.0f, &Limiter::attack, std::pow(10.0f, -0.82f) },
        { "release of 0.9", LimiterSetRelease, 0.9f, &Limiter::release, std::pow(10.0f, -4.7f) },
        { "threshold of 20 dB", LimiterSetThreshold, 20.0f, &Limiter::thresholdDecibels, 10.0f },
        { "its linear threshold", LimiterSetThreshold, 20.0f, &Limiter::threshold, 3.1622777f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Limiter limiter;
        LimiterInit(&limiter, 44100);
        c.set(&limiter, c.given);
        EXPECT_FLOAT_EQ(limiter.*c.field, c.expected);
    }
}

TEST(Limiter, TheStereoPassKeepsAGainPerChannelAndAnswersThePeakOverTheThreshold)
{
    Limiter limiter;
    LimiterInit(&limiter, 48000);
    std::vector<float> left(64, 2.0f);
    std::vector<float> right(64, 0.25f);
    // The answer is the peak of the loud left channel; the quiet right one keeps its own gain at
    // 1.
    EXPECT_FLOAT_EQ(LimiterProcessStereo(&limiter, left.data(), right.data(), 64), 2.0f);
    EXPECT_LT(limiter.gain, 1.0f);
    EXPECT_FLOAT_EQ(limiter.secondGain, 1.0f);
    EXPECT_EQ(right.back(), 0.25f);
    // With no frames the answer is 0, where the mono pass gives the gain.
    EXPECT_EQ(LimiterProcessStereo(&limiter, left.data(), right.data(), 0), 0.0f);
}
