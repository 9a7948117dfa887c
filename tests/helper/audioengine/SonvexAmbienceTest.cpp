/*
 * Feeds a 1 kHz tone through the effect offline and compares each channel's level with the tone's
 * own, then reads back what the effect has sent to its phase inverter. The chain loads the effect
 * when it is built, so the tests only change values and render on. Values are passed first and the
 * parameter's number second.
 */
#include "helper/audioengine/SonvexAmbience.h"
#include "EffectTables.h"
#include "OfflineChain.h"
#include "platform/audio/MultibandCompressorUnit.h"
#include "platform/audio/PhaseInverterUnit.h"
#include "testsupport/SoundAnalysis.h"

#include <gtest/gtest.h>

using platform::PhaseInverterUnit;

namespace {

// The levels of both channels, in dB under the tone's.
std::pair<double, double> levelsOf(OfflineChain &chain)
{
    // The first 12288 frames are thrown away so that a value just changed has settled. The 48
    // slices after them, 24576 frames, are what is measured.
    chain.render(12288);
    std::vector<float> interleaved;
    platform::AudioBuffers slice(2, 512);
    for (int i = 0; i < 48; ++i) {
        slice.setFrames(512);
        EXPECT_EQ(chain.output->renderSlice(slice), 0);
        for (qsizetype frame = 0; frame < 512; ++frame)
            interleaved.insert(interleaved.end(), { slice.channel(0)[frame], slice.channel(1)[frame] });
    }
    // The effective level of a sine with a peak of 0.5, about 0.354. A channel at that level gives
    // 0 dB, one at half of it about -6 dB.
    const double tone = 0.5 / std::sqrt(2.0);
    return { 20 * std::log10(testsupport::level(interleaved, 2, 0) / tone), 20 * std::log10(testsupport::level(interleaved, 2, 1) / tone) };
}

} // namespace

// At amount 0 the two branches add up to the sound as it was; turned over,
// the left channel keeps only what the branches do differently.
TEST(SonvexAmbience, TwoBranchesAddUpAtZeroAndTheLeftOneTurnsOver)
{
    EffectTables tables;
    auto ambience = std::make_shared<SonvexAmbience>();
    OfflineChain chain({ ambience });
    chain.source->tone.sampleRate = 48000;
    chain.source->tone.frequency = 1000;
    ambience->setValue(0, 0);
    const auto [left, right] = levelsOf(chain);
    EXPECT_NEAR(left, 0, 0.3);
    EXPECT_NEAR(right, 0, 0.3);

    ambience->setValue(1, 0);
    const auto [turnedLeft, turnedRight] = levelsOf(chain);
    // Below -6 dB means that less than half of the tone's amplitude is left, while the right
    // channel must not move.
    EXPECT_LT(turnedLeft, -6);
    EXPECT_NEAR(turnedRight, 0, 0.3);

    EXPECT_EQ(ambience->getOutputAudioUnit()->audioUnit()->description().componentSubType, platform::audiocodes::kSubTypeMultiChannelMixer);
}

TEST(SonvexAmbience, ItsPhaseInverterHearsTheInputsChannels)
{
    EffectTables tables;
    auto ambience = std::make_shared<SonvexAmbience>();
    OfflineChain chain({ ambience });
    std::optional<platform::Error> again;
    // The chain has loaded the effect already. No event loop runs before the check below, so the
    // callback has to come within this call.
    ambience->loadAudioNodesIntoGraph(*chain.system.audioEngine(), [&](const platform::Error &error) { again = error; });
    ASSERT_TRUE(again) << "already loaded: at once";
    EXPECT_FALSE(*again);

    // A parameter the unit does not have reads as NaN, which equals nothing, so the comparison
    // fails instead of passing on a default.
    auto inverterValue = [&](quint32 id) { return ambience->phaseInverterUnit()->audioUnit()->parameter(id).value_or(NAN); };
    EXPECT_FLOAT_EQ(inverterValue(PhaseInverterUnit::kChannelMode), 0);
    EXPECT_FLOAT_EQ(inverterValue(PhaseInverterUnit::kLeftChannel), 0);
    EXPECT_FLOAT_EQ(inverterValue(PhaseInverterUnit::kRightChannel), 1);

    ambience->setInputFormat({ 48000, 6 });
    ambience->configureInputChannelLayout(QFAudioChannelLayout::withLabels({ 1, 2, 3, 4, 7, 8 }));
    // Format and layout are set first, since the inverter's values are worked out from them: six
    // channels turn the mode from 0 to 1.
    ambience->setPhaseInvertParameters();
    EXPECT_FLOAT_EQ(inverterValue(PhaseInverterUnit::kChannelMode), 1);
    EXPECT_FLOAT_EQ(inverterValue(PhaseInverterUnit::kLeftRearChannel), -1);
    EXPECT_FLOAT_EQ(inverterValue(PhaseInverterUnit::kRightRearChannel), -1);

    // Parameter 1 sends nothing; disconnecting twice is harmless.
    ambience->setValue(0.7f, 1);
    EXPECT_FLOAT_EQ(inverterValue(PhaseInverterUnit::kAmount), 0);
    EXPECT_EQ(ambience->removeConnectionfromGraph(*chain.system.audioEngine()), 0);
    EXPECT_EQ(ambience->removeConnectionfromGraph(*chain.system.audioEngine()), 0);
}
