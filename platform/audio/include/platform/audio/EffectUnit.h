#pragma once

#include "platform/audio/AudioUnit.h"

namespace platform {

// A unit of one input and one output of the same format that changes the
// pulled samples in place.
class EffectUnit : public AudioUnit
{
public:
    AudioStatus setInputFormat(int bus, const AudioFormat &format) override;
    AudioStatus setOutputFormat(int bus, const AudioFormat &format) override;

protected:
    explicit EffectUnit(AudioComponentDescription description) : AudioUnit(description, 1, 1) {}

    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;
    virtual void processInPlace(AudioBuffers &buffers) = 0;
};

} // namespace platform
