#include "platform/audio/EffectUnit.h"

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

// One format on both sides: the input is rendered straight into the output's buffers.
AudioStatus EffectUnit::process(int, AudioBuffers &buffers, qint64 sampleTime)
{
    if (const AudioStatus status = renderInput(0, buffers, sampleTime)) {
        buffers.silence();
        return status;
    }
    processInPlace(buffers);
    return audiostatus::kNoError;
}

} // namespace platform
