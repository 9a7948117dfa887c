#pragma once

#include "platform/audio/AudioUnit.h"

namespace platform {

// The channels of its inputs side by side on one output: the first input's
// channels first. An input not connected plays silence.
class MergerUnit : public AudioUnit
{
public:
    explicit MergerUnit(int inputBuses = 2);

protected:
    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;
};

} // namespace platform
