#pragma once

#include "platform/audio/BiquadCascadeUnit.h"

namespace platform {

// A low-pass or high-pass filter of second order: at a resonance of 0 dB it
// is 3 dB down at the cut-off; a resonance lifts the response there.
class PassFilterUnit : public BiquadCascadeUnit
{
public:
    static constexpr quint32 kCutoffFrequency = 0; // Hz
    static constexpr quint32 kResonance = 1;       // dB

    static std::unique_ptr<PassFilterUnit> lowPass();
    static std::unique_ptr<PassFilterUnit> highPass();

    bool isLowPass() const { return mLowPass; }

protected:
    void design(double sampleRate, Sections &sections) const override;

private:
    explicit PassFilterUnit(bool lowPass);

    bool mLowPass;
};

} // namespace platform
