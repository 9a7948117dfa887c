#include "helper/audioengine/BassTreble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<float> tone(double frequency, float amplitude, qsizetype frames, qint64 start = 0)
{
    std::vector<float> samples(static_cast<size_t>(frames));
    for (qsizetype i = 0; i < frames; ++i)
        samples[size_t(i)] = amplitude * float(std::sin(2 * std::numbers::pi * frequency * double(start + i) / 48000));
    return samples;
}

void feed(BassTreble &analyser, double frequency, float amplitude, int blocks)
{
    for (int slice = 0; slice < blocks * 4; ++slice)
        ASSERT_TRUE(analyser.process(tone(frequency, amplitude, 512, qint64(slice) * 512).data(), 512));
}

} // namespace

TEST(BassTreble, AnalysesEveryFullBlockAndDropsWhatAPushLeavesOver)
{
    BassTreble analyser;
    const std::vector<float> silence(4096, 0.0f);
    for (int push = 0; push < 3; ++push)
        analyser.process(silence.data(), 512);
    EXPECT_EQ(analyser.analyses(), 0);
    analyser.process(silence.data(), 512);
    EXPECT_EQ(analyser.analyses(), 1);

    BassTreble fresh;
    EXPECT_TRUE(fresh.process(silence.data(), 4096));
    EXPECT_EQ(fresh.analyses(), 1);
    for (int push = 0; push < 3; ++push)
        fresh.process(silence.data(), 512);
    EXPECT_EQ(fresh.analyses(), 1) << "the push's second half was dropped";
    const std::vector<float> tooLong(8192, 0.0f);
    EXPECT_FALSE(fresh.process(tooLong.data(), 8192));
}

// A loud bass tone pulls the bass level down to its floor, a loud treble
// tone the treble's; silence brings them back a step a block, and leaves the
// middle settled at 1. (The blocks are not windowed: a loud tone's leakage
// reaches the other bands too.)
TEST(BassTreble, LevelsFallUnderALoudBandAndRecoverInSilence)
{
    struct Case
    {
        bool soft;
        double frequency;
        float floor;
        float step;
        bool bass;
    };
    for (const Case &c : { Case { false, 60, 0.5f, 0.001f, true }, Case { true, 100, 0.15f, 0.01f, true }, Case { false, 15000, 0.6f, 0.001f, false } }) {
        SCOPED_TRACE(testing::Message() << (c.soft ? "soft " : "normal ") << c.frequency << " Hz");
        BassTreble analyser;
        analyser.setSoftMode(c.soft);
        feed(analyser, c.frequency, 0.9f, 200);
        const float level = c.bass ? analyser.bassLevel() : analyser.trebleLevel();
        EXPECT_FLOAT_EQ(level, c.floor);
        feed(analyser, c.frequency, 0.0f, 10);
        EXPECT_NEAR(c.bass ? analyser.bassLevel() : analyser.trebleLevel(), c.floor + 10 * c.step, 1e-5);
        feed(analyser, c.frequency, 0.0f, 1000);
        EXPECT_FLOAT_EQ(analyser.bassLevel(), 1.0f);
        EXPECT_FLOAT_EQ(analyser.trebleLevel(), 1.0f);
        EXPECT_FLOAT_EQ(analyser.midLevel(), 1.0f);
        EXPECT_FALSE(analyser.isMidLevelAdapting());
        analyser.resetLevels();
    }
}

// A negative-going tone counts as much as a positive one: magnitudes.
TEST(BassTreble, AnUpperMiddleToneLowersTheMiddleLevel)
{
    BassTreble analyser;
    analyser.setSoftMode(true);
    feed(analyser, 5000, -0.9f, 50);
    EXPECT_LT(analyser.midLevel(), 1.0f);
    EXPECT_TRUE(analyser.isMidLevelAdapting());
}
