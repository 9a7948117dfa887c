#include "platform/audio/PeakLimiterUnit.h"

#include "RampCoefficient.h"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiterUnit::PeakLimiterUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypePeakLimiter, audiocodes::kManufacturerSystem, 0, 2 })
{
    declareParameter(kAttackTime, AudioScope::Global, 0, 0.012f, 0.001f, 0.03f);
    declareParameter(kDecayTime, AudioScope::Global, 0, 0.024f, 0.001f, 0.06f);
    declareParameter(kPreGain, AudioScope::Global, 0, 0.0f, -40.0f, 40.0f);
}

AudioStatus PeakLimiterUnit::prepare()
{
    mGain = 1.0f;
    return audiostatus::kNoError;
}

void PeakLimiterUnit::processInPlace(AudioBuffers &buffers)
{
    const double rate = outputFormat(0).sampleRate;
    const float attack = rampCoefficient(parameterValue(kAttackTime), rate);
    const float decay = rampCoefficient(parameterValue(kDecayTime), rate);
    const float preGain = std::pow(10.0f, parameterValue(kPreGain) / 20.0f);
    for (qsizetype i = 0; i < buffers.frames(); ++i) {
        float peak = 0.0f;
        for (int channel = 0; channel < buffers.channels(); ++channel)
            peak = std::max(peak, std::fabs(buffers.channel(channel)[i] * preGain));
        const float target = peak > 1.0f ? 1.0f / peak : 1.0f;
        mGain += (target - mGain) * (target < mGain ? attack : decay);
        for (int channel = 0; channel < buffers.channels(); ++channel) {
            float &sample = buffers.channel(channel)[i];
            sample = std::clamp(sample * preGain * mGain, -1.0f, 1.0f);
        }
    }
}

} // namespace platform
