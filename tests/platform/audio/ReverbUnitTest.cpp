/*
 * Measures the matrix reverb from its answer to a single click. Each test sets the parameters
 * first and then hands the unit to impulseResponse(), which connects the click, initializes the
 * unit and collects both output channels. From those samples the tests work out the decay time,
 * the likeness of the two sides, how long the highs last, and whether a fully dry mix returns the
 * click untouched.
 */
#include "platform/audio/MatrixReverbUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

// The unit's answer to a click at the start, channel by channel.
std::vector<std::vector<float>> impulseResponse(MatrixReverbUnit &unit, qsizetype frames)
{
    unit.setInputFormat(0, { 48000, 2 });
    unit.setInputCallback(0, [](AudioBuffers &buffers, qint64 sampleTime) {
        buffers.silence();
        if (sampleTime == 0)
            for (int channel = 0; channel < buffers.channels(); ++channel)
                buffers.channel(channel)[0] = 1.0f;
        return audiostatus::kNoError;
    });
    EXPECT_EQ(unit.initialize(), audiostatus::kNoError);
    std::vector<std::vector<float>> response(2);
    AudioBuffers buffers(2, 512);
    // Whole slices are rendered, so the response can be longer than asked for: 36000 frames take
    // 71 slices and give 36352.
    for (qsizetype done = 0; done < frames; done += 512) {
        buffers.setFrames(512);
        EXPECT_EQ(unit.render(0, buffers, done), audiostatus::kNoError);
        for (int channel = 0; channel < 2; ++channel)
            response[size_t(channel)].insert(response[size_t(channel)].end(), buffers.channel(channel), buffers.channel(channel) + 512);
    }
    return response;
}

// The time to fall by 60 dB, from the fall between -5 and -35 dB of the
// backward-integrated energy.
double reverberationTime(const std::vector<float> &response, double rate)
{
    // energy[i] is the energy from frame i to the end; the extra last element is the zero that the
    // backward sum starts from.
    std::vector<double> energy(response.size() + 1, 0.0);
    for (size_t i = response.size(); i-- > 0;)
        energy[i] = energy[i + 1] + double(response[i]) * response[i];
    auto timeAt = [&](double decibels) {
        for (size_t i = 0; i < response.size(); ++i)
            if (10 * std::log10(energy[i] / energy[0]) <= decibels)
                return double(i) / rate;
        // A response that never falls this far counts as reaching the level at its end.
        return double(response.size()) / rate;
    };
    // A 30 dB fall is doubled to stand for 60. With an even decay of 0.5 s, -5 dB comes at about
    // 0.042 s and -35 dB at 0.292 s, and twice the 0.25 s between them is 0.5.
    return (timeAt(-35) - timeAt(-5)) * 2;
}

} // namespace

TEST(MatrixReverbUnit, ItsTailFallsBySixtyDecibelsInTheTimeItIsGiven)
{
    for (const float seconds : { 0.5f, 1.5f, 4.0f }) {
        SCOPED_TRACE(seconds);
        MatrixReverbUnit unit;
        unit.setParameter(MatrixReverbUnit::kDryWetMix, AudioScope::Global, 0, 100);
        unit.setParameter(MatrixReverbUnit::kSmallLargeMix, AudioScope::Global, 0, 100);
        unit.setParameter(MatrixReverbUnit::kLargeSize, AudioScope::Global, 0, seconds);
        unit.setParameter(MatrixReverbUnit::kLargeBrightness, AudioScope::Global, 0, 1);
        // One and a half times the decay time leaves room for a fall of about 90 dB, so cutting
        // the response off there hardly bends the curve at -35 dB.
        const std::vector<std::vector<float>> response = impulseResponse(unit, qsizetype(seconds * 1.5 * 48000));
        EXPECT_NEAR(reverberationTime(response[0], 48000), seconds, seconds * 0.2);
        // The two sides are heard apart.
        double same = 0, left = 0, right = 0;
        for (size_t i = 0; i < response[0].size(); ++i) {
            same += double(response[0][i]) * response[1][i];
            left += double(response[0][i]) * response[0][i];
            right += double(response[1][i]) * response[1][i];
        }
        // This ratio is 1 for two identical channels and near 0 for unrelated ones, whatever their
        // levels.
        EXPECT_LT(std::fabs(same) / std::sqrt(left * right), 0.5);
    }
}

TEST(MatrixReverbUnit, ADarkerRoomLosesItsHighsSoonerAndADryMixIsTheInput)
{
    // The share of the highs' energy still to come after a quarter second.
    auto highsLeftWith = [](float brightness) {
        MatrixReverbUnit unit;
        unit.setParameter(MatrixReverbUnit::kDryWetMix, AudioScope::Global, 0, 100);
        unit.setParameter(MatrixReverbUnit::kSmallLargeMix, AudioScope::Global, 0, 100);
        unit.setParameter(MatrixReverbUnit::kLargeBrightness, AudioScope::Global, 0, brightness);
        // The highs of the tail: each sample less the one before it.
        std::vector<float> response = impulseResponse(unit, 96000)[0];
        // Runs from the end so that response[i - 1] is still the original sample when it is
        // subtracted.
        for (size_t i = response.size() - 1; i > 0; --i)
            response[i] -= response[i - 1];
        double total = 0, late = 0;
        for (size_t i = 0; i < response.size(); ++i) {
            total += double(response[i]) * response[i];
            // Frame 12000 is a quarter second at 48000 Hz.
            late += i >= 12000 ? double(response[i]) * response[i] : 0.0;
        }
        return late / total;
    };
    EXPECT_LT(highsLeftWith(0.2f), highsLeftWith(1.0f) * 0.1);

    MatrixReverbUnit dry;
    dry.setParameter(MatrixReverbUnit::kDryWetMix, AudioScope::Global, 0, 0);
    const std::vector<std::vector<float>> response = impulseResponse(dry, 4096);
    EXPECT_EQ(response[0][0], 1.0f);
    // The comparison is exact: the dry path may add neither delay nor any trace of the tail.
    for (size_t i = 1; i < response[0].size(); ++i)
        ASSERT_EQ(response[0][i], 0.0f) << i;
}
