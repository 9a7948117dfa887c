/*
 * Hands one pulled input slice to every output that asks for it: a request repeating the last
 * sample time and frame count copies the input buffers again instead of pulling, so the source
 * advances once per slice. Channels the input lacks are silenced.
 */
#include "platform/audio/SplitterUnit.h"

#include <cstring>

namespace platform {

SplitterUnit::SplitterUnit()
    : AudioUnit({ audiocodes::kTypeFormatConverter, audiocodes::kSubTypeSplitter, audiocodes::kManufacturerSystem, 0, 2 }, 1, 2)
{
}

AudioStatus SplitterUnit::prepare()
{
    // Unequal to a first sample time of 0, so that slice is pulled.
    mPulledAt = -1;
    return audiostatus::kNoError;
}

AudioStatus SplitterUnit::process(int, AudioBuffers &buffers, qint64 sampleTime)
{
    if (sampleTime != mPulledAt || buffers.frames() != mPulledFrames) {
        mPulledStatus = pullInput(0, buffers.frames(), sampleTime);
        mPulledAt = sampleTime;
        mPulledFrames = buffers.frames();
    }
    const AudioBuffers &input = inputBuffers(0);
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        if (channel < input.channels())
            std::memcpy(buffers.channel(channel), input.channel(channel), size_t(buffers.frames()) * sizeof(float));
        else
            std::memset(buffers.channel(channel), 0, size_t(buffers.frames()) * sizeof(float));
    }
    return mPulledStatus;
}

} // namespace platform
