#pragma once

#include "platform/audio/EffectUnit.h"
#include "platform/audio/FeedbackDelayNetwork.h"

#include <vector>

namespace platform {

// A room: a small section (early, dense reflections) and a large one (the
// tail), each a feedback delay network, heard after a pre-delay, the large
// one later still, mixed with each other and with the dry sound.
class MatrixReverbUnit : public EffectUnit
{
public:
    static constexpr quint32 kDryWetMix = 0;        // % wet
    static constexpr quint32 kSmallLargeMix = 1;    // % large
    static constexpr quint32 kSmallSize = 2;        // s: the small section's reverberation time
    static constexpr quint32 kLargeSize = 3;        // s: the large section's reverberation time
    static constexpr quint32 kPreDelay = 4;         // s
    static constexpr quint32 kLargeDelay = 5;       // s after the small section
    static constexpr quint32 kSmallDensity = 6;     // 0 to 1
    static constexpr quint32 kLargeDensity = 7;     // 0 to 1
    static constexpr quint32 kLargeDelayRange = 8;  // 0 to 1: the large lines' lengths, half to one and a half
    static constexpr quint32 kSmallBrightness = 9;  // 0.1 to 1
    static constexpr quint32 kLargeBrightness = 10; // 0.1 to 1
    static constexpr quint32 kSmallDelayRange = 11; // 0 to 1
    static constexpr quint32 kModulationRate = 12;  // Hz
    static constexpr quint32 kModulationDepth = 13; // 0 to 1

    MatrixReverbUnit();

protected:
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &buffers) override;

private:
    FeedbackDelayNetwork::Settings sectionSettings(quint32 size, quint32 range, quint32 density, quint32 brightness) const;
    float delayed(size_t frames) const;

    FeedbackDelayNetwork mSmall;
    FeedbackDelayNetwork mLarge;
    std::vector<float> mDelay; // the mono input, for the pre-delays
    size_t mWrite = 0;
};

} // namespace platform
