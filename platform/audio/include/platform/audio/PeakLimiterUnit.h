#pragma once

#include "platform/audio/EffectUnit.h"

namespace platform {

// Keeps the peaks of all channels at full scale or below with one gain: the
// gain falls towards what the loudest channel needs within the attack time
// and comes back within the decay time; what the gain has not caught yet is
// clipped. The pre-gain (dB) is applied first.
class PeakLimiterUnit : public EffectUnit
{
public:
    static constexpr quint32 kAttackTime = 0; // seconds
    static constexpr quint32 kDecayTime = 1;  // seconds
    static constexpr quint32 kPreGain = 2;    // dB

    PeakLimiterUnit();

protected:
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &buffers) override;

private:
    float mGain = 1.0f;
};

} // namespace platform
