#pragma once

#include "platform/audio/Biquad.h"
#include "platform/audio/EffectUnit.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {

template<typename T>
class PublishedValue;

// Four bands split by three crossovers (fourth-order Linkwitz-Riley, so that
// the bands add up to the input's level again), each compressed over the
// loudest channel's level in that band, lifted or lowered by a gain of its
// own, and summed. Pre-gain before, post-gain after.
class MultibandCompressorUnit : public EffectUnit
{
public:
    static constexpr quint32 kPreGain = 0;      // dB
    static constexpr quint32 kPostGain = 1;     // dB
    static constexpr quint32 kCrossover1 = 2;   // Hz, … kCrossover1 + 2
    static constexpr quint32 kThreshold1 = 5;   // dB, … kThreshold1 + 3
    static constexpr quint32 kHeadRoom1 = 9;    // dB, … kHeadRoom1 + 3
    static constexpr quint32 kAttackTime = 13;  // seconds
    static constexpr quint32 kReleaseTime = 14; // seconds
    static constexpr quint32 kBandGain1 = 15;   // dB, … kBandGain1 + 3
    static constexpr int kBands = 4;

    MultibandCompressorUnit();
    ~MultibandCompressorUnit() override;

    // The gain in dB band `band` applies to a steady level (dB) in it.
    float gainForLevel(int band, float levelDecibels) const;

    struct Crossovers
    {
        std::array<Biquad, 3> lowPass {};
        std::array<Biquad, 3> highPass {};
        std::array<Biquad, 3> allPass {};
    };

protected:
    void parameterDidChange(quint32 id, AudioScope scope, quint32 element) override;
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &buffers) override;

private:
    // The filter memories of one channel.
    struct ChannelState
    {
        std::array<BiquadState, 16> filters {};
    };
    void design(Crossovers &crossovers) const;
    void redesign();
    void splitIntoBands(const Crossovers &crossovers, ChannelState &state, float input, float *bands) const;
    void followLevels(const float *bands, int channels, float attack, float release);

    std::unique_ptr<PublishedValue<Crossovers>> mCrossovers;
    std::vector<ChannelState> mChannels;
    std::vector<float> mBandSamples; // one frame: channel by channel, kBands each
    std::array<float, kBands> mLevels {};
};

} // namespace platform
