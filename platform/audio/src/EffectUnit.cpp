#include "platform/audio/EffectUnit.h"

#include <cstring>

namespace platform {

// Both sides have one format: setting one sets the other.
AudioStatus EffectUnit::setInputFormat(int bus, const AudioFormat &format)
{
    const AudioStatus status = AudioUnit::setInputFormat(bus, format);
    return status ? status : AudioUnit::setOutputFormat(bus, format);
}

AudioStatus EffectUnit::setOutputFormat(int bus, const AudioFormat &format)
{
    const AudioStatus status = AudioUnit::setOutputFormat(bus, format);
    return status ? status : AudioUnit::setInputFormat(bus, format);
}

AudioStatus EffectUnit::process(int, AudioBuffers &buffers, qint64 sampleTime)
{
    if (const AudioStatus status = pullInput(0, buffers.frames(), sampleTime)) {
        buffers.silence();
        return status;
    }
    const AudioBuffers &input = inputBuffers(0);
    for (int channel = 0; channel < buffers.channels(); ++channel)
        std::memcpy(buffers.channel(channel), input.channel(channel), size_t(buffers.frames()) * sizeof(float));
    processInPlace(buffers);
    return audiostatus::kNoError;
}

} // namespace platform
