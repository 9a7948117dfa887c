/*
 * Scales the chosen left channel, and in rear mode the left rear one too, by a gain that runs from
 * 1 to -1.
 */
#include "platform/audio/PhaseInverterUnit.h"

#include <cmath>

namespace platform {

PhaseInverterUnit::PhaseInverterUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypePhaseInverter, audiocodes::kManufacturerOwn, 0, 2 })
{
    declareParameter(kAmount, AudioScope::Global, 0, 0, 0, 1);
    declareParameter(kChannelMode, AudioScope::Global, 0, 0, 0, 1);
    declareParameter(kLeftChannel, AudioScope::Global, 0, 0, -1, 63);
    declareParameter(kRightChannel, AudioScope::Global, 0, 1, -1, 63);
    declareParameter(kLeftRearChannel, AudioScope::Global, 0, -1, -1, 63);
    declareParameter(kRightRearChannel, AudioScope::Global, 0, -1, -1, 63);
}

void PhaseInverterUnit::processInPlace(AudioBuffers &buffers)
{
    // An amount of 0 leaves the signal alone, 0.5 silences it and 1 inverts it fully; 0.25 gives a
    // gain of 0.5.
    const float gain = 1.0f - 2.0f * parameterValue(kAmount);
    const bool rear = parameterValue(kChannelMode) >= 0.5f;
    for (const quint32 id : { kLeftChannel, kLeftRearChannel }) {
        const long channel = std::lround(parameterValue(id));
        // A channel of -1 switches that entry off, and an index beyond the buffers is skipped, so
        // a layout with fewer channels is not written out of range.
        if ((id == kLeftRearChannel && !rear) || channel < 0 || channel >= buffers.channels())
            continue;
        float *samples = buffers.channel(int(channel));
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            samples[i] *= gain;
    }
}

} // namespace platform
