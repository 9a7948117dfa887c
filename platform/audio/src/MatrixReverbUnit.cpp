/*
 * Adds reverberation from two delay networks, a small and a large one, to the sound in the
 * buffers. Each frame's mono mix goes into the ring mDelay; the small network hears it after the
 * pre-delay, the large one after the large delay on top of that. Their outputs are crossfaded and
 * then mixed with the dry sound. prepare has to run first, since it sizes the ring and both
 * networks.
 */
#include "platform/audio/MatrixReverbUnit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The lines' base delays in seconds, all different, so that their echoes do not fall on the same
// frames.
constexpr std::array<double, FeedbackDelayNetwork::kLines> kSmallLengths { 0.0063, 0.0079, 0.0097, 0.0113 };
constexpr std::array<double, FeedbackDelayNetwork::kLines> kLargeLengths { 0.0297, 0.0371, 0.0411, 0.0437 };
// In seconds; these limit the parameters and also size the ring, so the two uses have to stay
// together.
constexpr double kLongestPreDelay = 0.1;
constexpr double kLongestLargeDelay = 0.2;

} // namespace

MatrixReverbUnit::MatrixReverbUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypeMatrixReverb, audiocodes::kManufacturerSystem, 0, 2 })
{
    declareParameter(kDryWetMix, AudioScope::Global, 0, 50, 0, 100);
    declareParameter(kSmallLargeMix, AudioScope::Global, 0, 50, 0, 100);
    declareParameter(kSmallSize, AudioScope::Global, 0, 0.3f, 0.05f, 2);
    declareParameter(kLargeSize, AudioScope::Global, 0, 1.5f, 0.2f, 10);
    declareParameter(kPreDelay, AudioScope::Global, 0, 0.025f, 0.001f, float(kLongestPreDelay));
    declareParameter(kLargeDelay, AudioScope::Global, 0, 0.035f, 0.001f, float(kLongestLargeDelay));
    declareParameter(kSmallDensity, AudioScope::Global, 0, 0.3f, 0, 1);
    declareParameter(kLargeDensity, AudioScope::Global, 0, 0.8f, 0, 1);
    declareParameter(kLargeDelayRange, AudioScope::Global, 0, 0.5f, 0, 1);
    declareParameter(kSmallBrightness, AudioScope::Global, 0, 0.8f, 0.1f, 1);
    declareParameter(kLargeBrightness, AudioScope::Global, 0, 0.6f, 0.1f, 1);
    declareParameter(kSmallDelayRange, AudioScope::Global, 0, 0.5f, 0, 1);
    declareParameter(kModulationRate, AudioScope::Global, 0, 1, 0.001f, 2);
    declareParameter(kModulationDepth, AudioScope::Global, 0, 0.2f, 0, 1);
}

AudioStatus MatrixReverbUnit::prepare()
{
    const double rate = outputFormat(0).sampleRate;
    // 1.5 is the largest scale sectionSettings gives for a range of up to 1. A longer delay than
    // the lines were made for would be cut short when read.
    mSmall.prepare(rate, kSmallLengths, 1.5);
    mLarge.prepare(rate, kLargeLengths, 1.5);
    // The two delays add up, so the ring holds both at their longest: 0.3 s, about 14400 frames at
    // 48000 Hz.
    mDelay.assign(size_t(std::ceil((kLongestPreDelay + kLongestLargeDelay) * rate)) + 2, 0.0f);
    mWrite = 0;
    return audiostatus::kNoError;
}

FeedbackDelayNetwork::Settings MatrixReverbUnit::sectionSettings(quint32 size, quint32 range, quint32 density, quint32 brightness) const
{
    FeedbackDelayNetwork::Settings settings;
    settings.reverberationTime = parameterValue(size);
    // A range of 0.5 keeps the base delays, 0 halves them and 1 makes them half as long again.
    settings.delayScale = 0.5 + parameterValue(range);
    settings.density = parameterValue(density);
    settings.brightness = parameterValue(brightness);
    settings.modulationRate = parameterValue(kModulationRate);
    settings.modulationDepth = parameterValue(kModulationDepth);
    return settings;
}

// The mono input `frames` ago.
float MatrixReverbUnit::delayed(size_t frames) const
{
    // mWrite has already moved past the newest sample, so 1 is the newest. In a ring of 10 with
    // mWrite at 2, 5 frames ago is slot 2 + 10 - 5 = 7.
    return mDelay[mWrite >= frames ? mWrite - frames : mWrite + mDelay.size() - frames];
}

void MatrixReverbUnit::processInPlace(AudioBuffers &buffers)
{
    // Set once per buffer, since the settings take sines and powers to work out; a changed
    // parameter is heard from the next buffer on.
    mSmall.setSettings(sectionSettings(kSmallSize, kSmallDelayRange, kSmallDensity, kSmallBrightness));
    mLarge.setSettings(sectionSettings(kLargeSize, kLargeDelayRange, kLargeDensity, kLargeBrightness));
    const float wet = parameterValue(kDryWetMix) / 100.0f;
    const float large = parameterValue(kSmallLargeMix) / 100.0f;
    const double rate = outputFormat(0).sampleRate;
    // At least 1, because 0 would read the slot at mWrite, which holds the oldest sample; at most
    // one less than the ring, which keeps the index in delayed inside it.
    auto framesOf = [&](double seconds) { return std::clamp<size_t>(size_t(seconds * rate), 1, mDelay.size() - 1); };
    const size_t preDelay = framesOf(parameterValue(kPreDelay));
    const size_t largeDelay = framesOf(double(parameterValue(kPreDelay)) + parameterValue(kLargeDelay));
    const int channels = buffers.channels();
    for (qsizetype i = 0; i < buffers.frames(); ++i) {
        float mono = 0;
        for (int channel = 0; channel < channels; ++channel)
            mono += buffers.channel(channel)[i];
        // Stored before the channels are overwritten below, so the networks hear only the dry
        // input.
        mDelay[mWrite] = mono / float(channels);
        if (++mWrite == mDelay.size())
            mWrite = 0;
        float smallLeft = 0, smallRight = 0, largeLeft = 0, largeRight = 0;
        const float smallInput = delayed(preDelay);
        const float largeInput = delayed(largeDelay);
        // One frame at a time, because the delayed inputs are read relative to mWrite, which moves
        // with every frame.
        mSmall.process(&smallInput, &smallLeft, &smallRight, 1);
        mLarge.process(&largeInput, &largeLeft, &largeRight, 1);
        const float sides[2] = { smallLeft * (1 - large) + largeLeft * large, smallRight * (1 - large) + largeRight * large };
        for (int channel = 0; channel < channels; ++channel) {
            float &sample = buffers.channel(channel)[i];
            // Even channels take the left side and odd ones the right, so a mono buffer hears only
            // the left. A wet share of 0 leaves the sample as it was.
            sample = sample * (1 - wet) + sides[channel % 2] * wet;
        }
    }
}

} // namespace platform
