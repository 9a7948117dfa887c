/*
 * A one-section filter, low-pass or high-pass as fixed at construction, built on the biquad
 * cascade. The factories choose the kind, which sets the subtype, the default cutoff and the
 * section that design makes.
 */
#include "platform/audio/PassFilterUnit.h"

#include <cmath>

namespace platform {

std::unique_ptr<PassFilterUnit> PassFilterUnit::lowPass()
{
    return std::unique_ptr<PassFilterUnit>(new PassFilterUnit(true));
}

std::unique_ptr<PassFilterUnit> PassFilterUnit::highPass()
{
    return std::unique_ptr<PassFilterUnit>(new PassFilterUnit(false));
}

PassFilterUnit::PassFilterUnit(bool lowPass)
    : BiquadCascadeUnit({ audiocodes::kTypeEffect, lowPass ? audiocodes::kSubTypeLowPassFilter : audiocodes::kSubTypeHighPassFilter,
                          audiocodes::kManufacturerSystem, 0, 2 }),
      mLowPass(lowPass)
{
    declareParameter(kCutoffFrequency, AudioScope::Global, 0, lowPass ? 6900.0f : 80.0f, 10.0f, 96000.0f);
    declareParameter(kResonance, AudioScope::Global, 0, 0.0f, -20.0f, 40.0f);
}

void PassFilterUnit::design(double rate, Sections &sections) const
{
    // Resonance is in decibels relative to the Butterworth Q: 0 dB gives 0.707, the flattest
    // passband, and 20 dB gives 7.07.
    const double q = M_SQRT1_2 * std::pow(10.0, parameterValue(kResonance) / 20.0);
    const double cutoff = parameterValue(kCutoffFrequency);
    sections.count = 1;
    sections.sections[0] = mLowPass ? Biquad::lowPass(cutoff, q, rate) : Biquad::highPass(cutoff, q, rate);
    sections.gain = 1.0f;
}

} // namespace platform
