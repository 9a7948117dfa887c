/*
 * Multiplies samples by a gain and holds them within a ceiling, by a hard clamp or a soft curve.
 * shape() turns the decibel parameters into linear factors and shaped() applies them; rendering
 * and boosted() both take this path, so a single value comes out as it would in a slice.
 */
#include "platform/audio/VolumeBoosterUnit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using Shape = VolumeBoosterUnit::Shape;

float shaped(float sample, const Shape &shape)
{
    const float value = sample * shape.gain;
    if (!shape.soft)
        return std::clamp(value, -shape.ceiling, shape.ceiling);
    // Linear up to half the ceiling, then a curve that never reaches it.
    const float knee = shape.ceiling * 0.5f;
    const float magnitude = std::fabs(value);
    if (magnitude <= knee)
        return value;
    // With a ceiling of 1 the knee is 0.5, and a value of 1 gives 0.5 + 0.5 * tanh(1), about 0.88.
    // The slope at the knee is 1, so the curve joins the line without a corner.
    const float rounded = knee + knee * std::tanh((magnitude - knee) / knee);
    return std::copysign(rounded, value);
}

} // namespace

VolumeBoosterUnit::VolumeBoosterUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypeVolumeBooster, audiocodes::kManufacturerOwn, 0, 2 })
{
    declareParameter(kGain, AudioScope::Global, 0, 0.0f, 0.0f, 24.0f);
    declareParameter(kCeiling, AudioScope::Global, 0, 0.0f, -24.0f, 0.0f);
    declareParameter(kClipMode, AudioScope::Global, 0, float(HardClip), float(HardClip), float(SoftClip));
}

VolumeBoosterUnit::Shape VolumeBoosterUnit::shape() const
{
    // 20 dB gives a factor of 10.
    return { std::pow(10.0f, parameterValue(kGain) / 20.0f), std::pow(10.0f, parameterValue(kCeiling) / 20.0f),
             std::lround(parameterValue(kClipMode)) == SoftClip };
}

float VolumeBoosterUnit::boosted(float sample) const
{
    return shaped(sample, shape());
}

void VolumeBoosterUnit::processInPlace(AudioBuffers &buffers)
{
    // Taken once a slice, which spares a pow() per sample.
    const Shape current = shape();
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        float *samples = buffers.channel(channel);
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            samples[i] = shaped(samples[i], current);
    }
}

} // namespace platform
