#pragma once

#include "platform/audio/AudioUnit.h"

namespace platform {

// One input played on two outputs: the input is pulled once for each
// slice, when the first output asks for it.
class SplitterUnit : public AudioUnit
{
public:
    SplitterUnit();

protected:
    AudioStatus prepare() override;
    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;

private:
    qint64 mPulledAt = -1;
    qsizetype mPulledFrames = 0;
    AudioStatus mPulledStatus = audiostatus::kNoError;
};

} // namespace platform
