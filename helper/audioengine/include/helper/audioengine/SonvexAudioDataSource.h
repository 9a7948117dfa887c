#pragma once

#include "platform/audio/AudioUnit.h"

// What a data-pull unit pulls its sound from, on the render thread: fills
// `buffers` with `frames` frames in the unit's input format for the slice
// at `sampleTime`; its status is the slice's. Must not block.
class SonvexAudioDataSource
{
public:
    virtual ~SonvexAudioDataSource() = default;
    virtual platform::AudioStatus pullData(platform::AudioBuffers &buffers, quint32 frames, qint64 sampleTime) = 0;
};
