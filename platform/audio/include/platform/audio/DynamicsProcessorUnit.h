#pragma once

#include "platform/audio/EffectUnit.h"

namespace platform {

// A compressor and expander over the loudest channel's level (followed with
// the attack and release times). Above the threshold the level rises ever
// slower, towards threshold + head room; below the expansion threshold it
// falls by the expansion ratio; the master gain follows.
class DynamicsProcessorUnit : public EffectUnit
{
public:
    static constexpr quint32 kThreshold = 0;          // dB
    static constexpr quint32 kHeadRoom = 1;           // dB
    static constexpr quint32 kExpansionRatio = 2;     // 1 = none
    static constexpr quint32 kExpansionThreshold = 3; // dB
    static constexpr quint32 kAttackTime = 4;         // seconds
    static constexpr quint32 kReleaseTime = 5;        // seconds
    static constexpr quint32 kMasterGain = 6;         // dB

    DynamicsProcessorUnit();

    // The settings of the play-through's compressor: a gentle one, or with
    // ducking a deep one whose master gain lifts what it lowers.
    void applyPlaythroughPreset(bool ducking);

    // The gain in dB applied to a steady level (dB) by the current settings.
    float gainForLevel(float levelDecibels) const;

protected:
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &buffers) override;

private:
    float mLevel = 0.0f; // the followed level, linear
};

} // namespace platform
