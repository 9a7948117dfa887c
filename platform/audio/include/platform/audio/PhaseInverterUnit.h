#pragma once

#include "platform/audio/EffectUnit.h"

namespace platform {

// Turns the left channels over by an amount: at 0 the sound passes, at 1
// the left (and, with more than two channels, the left rear) channel is
// inverted; in between it fades through silence. The channels are chosen by
// index; an index the stream has not (or -1) is left alone.
class PhaseInverterUnit : public EffectUnit
{
public:
    static constexpr quint32 kAmount = 0;           // 0 to 1
    static constexpr quint32 kChannelMode = 1;      // 0 stereo, 1 with rear channels
    static constexpr quint32 kLeftChannel = 2;      // index
    static constexpr quint32 kRightChannel = 3;     // index
    static constexpr quint32 kLeftRearChannel = 4;  // index
    static constexpr quint32 kRightRearChannel = 5; // index

    PhaseInverterUnit();

protected:
    void processInPlace(AudioBuffers &buffers) override;
};

} // namespace platform
