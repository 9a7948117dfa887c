#pragma once

#include "platform/audio/EffectUnit.h"

namespace platform {

// The end of a graph rendered offline: each renderSlice() pulls the next
// frames from the input, on the caller's own time line.
class GenericOutputUnit : public EffectUnit
{
public:
    GenericOutputUnit();

    // Renders buffers.frames() frames at the next sample time.
    AudioStatus renderSlice(AudioBuffers &buffers);
    qint64 sampleTime() const { return mSampleTime; }

protected:
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &) override {}

private:
    qint64 mSampleTime = 0;
};

} // namespace platform
