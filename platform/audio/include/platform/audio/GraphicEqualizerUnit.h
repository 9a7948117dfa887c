#pragma once

#include "platform/audio/BiquadCascadeUnit.h"

namespace platform {

// An equalizer of fixed bands: ten an octave apart (32 Hz to 16 kHz) or
// thirty-one a third of an octave apart (20 Hz to 20 kHz). Parameter i is
// the gain in dB of band i.
class GraphicEqualizerUnit : public BiquadCascadeUnit
{
public:
    // 0: ten bands, 1: thirty-one.
    static constexpr quint32 kNumberOfBands = 10000;
    static constexpr int kMaximumBands = 31;

    GraphicEqualizerUnit();

    int numberOfBands() const;
    // The centre of band `band` in the current band count.
    double bandFrequency(int band) const;

protected:
    void design(double sampleRate, Sections &sections) const override;
};

} // namespace platform
