#include "platform/audio/TimePitchUnit.h"
#include "ToneMeasurement.h"
#include "testsupport/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace platform;

namespace {

double shifted(double frequency, float cents)
{
    return frequency * std::pow(2.0, double(cents) / 1200);
}

} // namespace

TEST(TimePitchUnit, MovesAToneByItsCentsAndKeepsItsLength)
{
    for (const float cents : { 0.0f, 800.0f, -1200.0f, 350.0f }) {
        SCOPED_TRACE(cents);
        TimePitchUnit unit;
        ASSERT_EQ(unit.setIntegerProperty(TimePitchUnit::kOfflineRenderProperty, AudioScope::Global, 0, 1), audiostatus::kNoError);
        unit.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, cents);
        ToneMeasurement measurement(unit);
        measurement.render(48000); // past the delay
        const std::vector<float> samples = measurement.render(48000);
        EXPECT_NEAR(testsupport::loudestFrequency(samples, 1, 0, 48000, 100, 2000, 1), shifted(440, cents), 3);
        EXPECT_NEAR(testsupport::level(samples, 1, 0), 0.25 / std::sqrt(2.0), 0.05);
    }
}

// On its worker the stretcher keeps up with slices that come no faster than
// it works: once the output has begun, no slice is short, and a change of
// pitch made while playing is heard.
TEST(TimePitchUnit, ItsWorkerFeedsEverySliceOnceTheOutputHasBegun)
{
    TimePitchUnit unit;
    unit.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, 800);
    ToneMeasurement measurement(unit);
    std::vector<float> samples;
    auto play = [&](int slices) {
        samples.clear();
        for (int i = 0; i < slices; ++i) {
            const std::vector<float> slice = measurement.render(512);
            samples.insert(samples.end(), slice.begin(), slice.end());
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!unit.isCaughtUp() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            ASSERT_TRUE(unit.isCaughtUp());
        }
    };
    play(100);
    play(94);
    EXPECT_EQ(unit.underruns(), 0u);
    EXPECT_NEAR(testsupport::loudestFrequency(samples, 1, 0, 48000, 100, 2000, 1), shifted(440, 800), 3);
    unit.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, -500);
    play(100);
    play(94);
    EXPECT_NEAR(testsupport::loudestFrequency(samples, 1, 0, 48000, 100, 2000, 1), shifted(440, -500), 3);
    EXPECT_EQ(unit.underruns(), 0u);
}
