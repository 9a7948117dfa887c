#pragma once

#include "platform/audio/AudioUnit.h"

// What a device audio input tells: each captured slice with its sample time
// (on the capture's thread, without blocking), and on the main thread that
// the device's format changed under it.
class SonvexAudioInputObserver
{
public:
    virtual ~SonvexAudioInputObserver() = default;
    virtual platform::AudioStatus didRenderAudio(platform::AudioBuffers &buffers, quint32 frames, qint64 sampleTime) = 0;
    virtual void needsRestart() = 0;
};
