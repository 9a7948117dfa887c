#pragma once

#include "platform/audio/AudioUnit.h"

// What a buffer player plays: sound the program makes itself, in a format
// of the provider's, filled on the render thread without blocking.
class SonvexAudioProvider
{
public:
    virtual ~SonvexAudioProvider() = default;
    virtual platform::AudioFormat audiodataFormat() const = 0;
    // Up to `frames` frames into the buffers; the status is the slice's.
    virtual platform::AudioStatus fillAudioData(platform::AudioBuffers &buffers, quint32 frames) = 0;
};
