/*
 * Compresses loud sound and expands quiet sound, with one gain for all channels. For each sample a
 * follower tracks the loudest channel's level, gainForLevel() turns that level into a gain in dB,
 * and the gain is applied to every channel. The follower's level carries over from block to block
 * until prepare() resets it.
 */
#include "platform/audio/DynamicsProcessorUnit.h"

#include "CompressionCurve.h"
#include "RampCoefficient.h"

#include <algorithm>
#include <cmath>

namespace platform {

DynamicsProcessorUnit::DynamicsProcessorUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypeDynamicsProcessor, audiocodes::kManufacturerSystem, 0, 2 })
{
    declareParameter(kThreshold, AudioScope::Global, 0, -20.0f, -40.0f, 20.0f);
    declareParameter(kHeadRoom, AudioScope::Global, 0, 5.0f, 0.1f, 40.0f);
    declareParameter(kExpansionRatio, AudioScope::Global, 0, 2.0f, 1.0f, 50.0f);
    declareParameter(kExpansionThreshold, AudioScope::Global, 0, -100.0f, -120.0f, 0.0f);
    declareParameter(kAttackTime, AudioScope::Global, 0, 0.001f, 0.0001f, 0.2f);
    declareParameter(kReleaseTime, AudioScope::Global, 0, 0.05f, 0.01f, 3.0f);
    declareParameter(kMasterGain, AudioScope::Global, 0, 0.0f, -40.0f, 40.0f);
}

void DynamicsProcessorUnit::applyPlaythroughPreset(bool ducking)
{
    // With ducking, a steady 0 dB comes out at −30 + 30 · 10 / 40 + 18 = −4.5 dB, and −30 dB at
    // −12 dB, so the range narrows. Without it, 0 dB becomes −2.5 dB and levels up to −10 dB stay
    // as they are.
    setParameter(kThreshold, AudioScope::Global, 0, ducking ? -30.0f : -10.0f);
    // A ratio of 1 turns expansion off, as the expanded level then equals the incoming one.
    setParameter(kExpansionRatio, AudioScope::Global, 0, 1.0f);
    setParameter(kExpansionThreshold, AudioScope::Global, 0, -100.0f);
    setParameter(kAttackTime, AudioScope::Global, 0, 0.03f);
    setParameter(kReleaseTime, AudioScope::Global, 0, 0.3f);
    setParameter(kHeadRoom, AudioScope::Global, 0, ducking ? 10.0f : 30.0f);
    setParameter(kMasterGain, AudioScope::Global, 0, ducking ? 18.0f : 0.0f);
}

AudioStatus DynamicsProcessorUnit::prepare()
{
    mLevel = 0.0f;
    return audiostatus::kNoError;
}

float DynamicsProcessorUnit::gainForLevel(float level) const
{
    const float threshold = parameterValue(kThreshold);
    const float headRoom = parameterValue(kHeadRoom);
    const float expansionThreshold = parameterValue(kExpansionThreshold);
    float output = compressedLevel(level, threshold, headRoom);
    // Only levels the compressor leaves alone are expanded, even if the expansion threshold is set
    // above the other. With the defaults, −110 dB becomes −100 + (−10 · 2) = −120 dB.
    if (level <= threshold && level < expansionThreshold) {
        output = expansionThreshold + (level - expansionThreshold) * parameterValue(kExpansionRatio);
    }
    // The gain is the wanted level less the present one: by default 0 dB should become −16 dB, so
    // the gain is −16 dB.
    return output - level + parameterValue(kMasterGain);
}

void DynamicsProcessorUnit::processInPlace(AudioBuffers &buffers)
{
    const double rate = outputFormat(0).sampleRate;
    const float attack = rampCoefficient(parameterValue(kAttackTime), rate);
    const float release = rampCoefficient(parameterValue(kReleaseTime), rate);
    for (qsizetype i = 0; i < buffers.frames(); ++i) {
        // Taking the peak over all channels gives them the same gain, which keeps the balance
        // between them.
        float peak = 0.0f;
        for (int channel = 0; channel < buffers.channels(); ++channel)
            peak = std::max(peak, std::fabs(buffers.channel(channel)[i]));
        // Moves part of the way to the peak, by the attack coefficient when rising and the release
        // coefficient when falling.
        mLevel += (peak - mLevel) * (peak > mLevel ? attack : release);
        // The floor of −120 dB keeps silence from reaching the logarithm as zero.
        const float levelDecibels = 20.0f * std::log10(std::max(mLevel, 1e-6f));
        const float gain = std::pow(10.0f, gainForLevel(levelDecibels) / 20.0f);
        for (int channel = 0; channel < buffers.channels(); ++channel)
            buffers.channel(channel)[i] *= gain;
    }
}

} // namespace platform
