/*
 * Turns a set of per-band parameters into a cascade of biquad sections plus one overall gain,
 * which the base class receives through design. The number of active bands can be set by a
 * property or by a parameter; both end up in the same atomic count, which is held within an
 * adjustable maximum. Property changes ask for a redesign themselves, while parameter changes are
 * passed on to the base class.
 */
#include "platform/audio/NBandEqualizerUnit.h"

#include <cmath>

namespace platform {

NBandEqualizerUnit::NBandEqualizerUnit()
    : NBandEqualizerUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypeNBandEqualizer, audiocodes::kManufacturerSystem, 0, 2 })
{
}

// Declares the parameters of every possible band up front, so raising the band count later needs
// no new declarations. Each kind of parameter takes a run of consecutive ids: the gain of band 3
// is kGain + 3.
NBandEqualizerUnit::NBandEqualizerUnit(AudioComponentDescription description) : BiquadCascadeUnit(description)
{
    declareParameter(kGlobalGain, AudioScope::Global, 0, 0.0f, -96.0f, 24.0f);
    declareParameter(kNumberOfBandsParameter, AudioScope::Global, 0, 10.0f, 1.0f, float(kMaximumBands));
    for (quint32 band = 0; band < quint32(kMaximumBands); ++band) {
        // Octaves apart from 31.25 Hz, as a starting point.
        const float frequency = float(std::min(31.25 * std::pow(2.0, double(band % 10)), 16000.0));
        declareParameter(kBypassBand + band, AudioScope::Global, 0, 0.0f, 0.0f, 1.0f);
        declareParameter(kFilterType + band, AudioScope::Global, 0, float(Parametric), 0.0f, float(ResonantHighShelf));
        declareParameter(kFrequency + band, AudioScope::Global, 0, frequency, 10.0f, 96000.0f);
        declareParameter(kGain + band, AudioScope::Global, 0, 0.0f, -96.0f, 24.0f);
        declareParameter(kBandwidth + band, AudioScope::Global, 0, 0.5f, 0.05f, 5.0f);
    }
}

AudioStatus NBandEqualizerUnit::setIntegerProperty(quint32 id, AudioScope scope, quint32 element, quint32 value)
{
    if (scope != AudioScope::Global || element != 0)
        return audiostatus::kInvalidElement;
    if (id == kMaxNumberOfBandsProperty) {
        if (value < 1 || value > quint32(kMaximumBands))
            return audiostatus::kInvalidPropertyValue;
        mMaximumBands.store(int(value));
        // Lowering the maximum cuts the active count, but raising it does not bring bands back: 10
        // bands under a new maximum of 4 become 4, and stay 4 when the maximum goes to 8.
        mBands.store(std::min(mBands.load(), int(value)));
    } else if (id == kNumberOfBandsProperty) {
        if (value < 1 || value > quint32(mMaximumBands.load()))
            return audiostatus::kInvalidPropertyValue;
        mBands.store(int(value));
    } else {
        return audiostatus::kInvalidProperty;
    }
    // Reached just for accepted values; the rejections above return before anything is stored.
    redesign();
    return audiostatus::kNoError;
}

void NBandEqualizerUnit::parameterDidChange(quint32 id, AudioScope scope, quint32 element)
{
    // The count is stored before the base class is told, so that anything it does in response sees
    // the new number. A parameter value above the current maximum is lowered to it, where the
    // property would refuse it.
    if (id == kNumberOfBandsParameter)
        mBands.store(std::min(int(std::lround(parameterValue(id))), mMaximumBands.load()));
    BiquadCascadeUnit::parameterDidChange(id, scope, element);
}

std::optional<quint32> NBandEqualizerUnit::integerProperty(quint32 id, AudioScope scope, quint32 element) const
{
    if (scope != AudioScope::Global || element != 0)
        return std::nullopt;
    if (id == kNumberOfBandsProperty)
        return quint32(mBands.load());
    if (id == kMaxNumberOfBandsProperty)
        return quint32(mMaximumBands.load());
    return std::nullopt;
}

Biquad NBandEqualizerUnit::bandSection(int band, double rate) const
{
    const quint32 i = quint32(band);
    // A bypassed band yields a default section instead of being left out, so the later bands keep
    // their index in the cascade.
    if (parameterValue(kBypassBand + i) >= 0.5f)
        return {};
    const double frequency = parameterValue(kFrequency + i);
    const double gain = parameterValue(kGain + i);
    const double octaves = parameterValue(kBandwidth + i);
    // The Butterworth and plain shelf cases ignore this Q. The peaking filter takes the bandwidth
    // in octaves directly, so it must not be given the converted value.
    const double q = Biquad::qForBandwidth(octaves);
    switch (int(parameterValue(kFilterType + i))) {
    case ButterworthLowPass:
        return Biquad::lowPass(frequency, M_SQRT1_2, rate);
    case ButterworthHighPass:
        return Biquad::highPass(frequency, M_SQRT1_2, rate);
    case ResonantLowPass:
        return Biquad::lowPass(frequency, q, rate);
    case ResonantHighPass:
        return Biquad::highPass(frequency, q, rate);
    case BandPass:
        return Biquad::bandPass(frequency, q, rate);
    case BandStop:
        return Biquad::notch(frequency, q, rate);
    case LowShelf:
        return Biquad::lowShelf(frequency, gain, rate);
    case HighShelf:
        return Biquad::highShelf(frequency, gain, rate);
    case ResonantLowShelf:
        return Biquad::lowShelf(frequency, gain, rate, q);
    case ResonantHighShelf:
        return Biquad::highShelf(frequency, gain, rate, q);
    // Covers Parametric, the declared default, together with any value that no case names.
    default:
        return Biquad::peaking(frequency, octaves, gain, rate);
    }
}

void NBandEqualizerUnit::design(double rate, Sections &sections) const
{
    // Sections beyond the count are left as they were, so a user of the result must go by count
    // and not by the array's size.
    sections.count = numberOfBands();
    for (int band = 0; band < sections.count; ++band)
        sections.sections[size_t(band)] = bandSection(band, rate);
    // Decibels to a linear factor: -20 dB gives 0.1 and 0 dB gives 1.
    sections.gain = std::pow(10.0f, parameterValue(kGlobalGain) / 20.0f);
}

} // namespace platform
