/*
 * Renders when its caller asks, at a sample time that runs on from 0 at prepare. A failed slice
 * leaves the time unchanged, so the next call asks for the same moment.
 */
#include "platform/audio/GenericOutputUnit.h"

namespace platform {

GenericOutputUnit::GenericOutputUnit()
    : EffectUnit({ audiocodes::kTypeOutput, audiocodes::kSubTypeGenericOutput, audiocodes::kManufacturerSystem, 0, 2 })
{
}

AudioStatus GenericOutputUnit::prepare()
{
    mSampleTime = 0;
    return audiostatus::kNoError;
}

AudioStatus GenericOutputUnit::renderSlice(AudioBuffers &buffers)
{
    const AudioStatus status = render(0, buffers, mSampleTime);
    if (status == audiostatus::kNoError)
        mSampleTime += buffers.frames();
    return status;
}

} // namespace platform
