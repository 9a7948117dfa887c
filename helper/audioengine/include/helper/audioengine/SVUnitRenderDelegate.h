#pragma once

#include <QtGlobal>

namespace platform {
class AudioBuffers;
}

// What a unit tells its delegate. didRenderAudio comes on the render
// thread and must not block.
class SVUnitRenderDelegate
{
public:
    virtual ~SVUnitRenderDelegate() = default;

    virtual void didRenderAudio(const platform::AudioBuffers &buffers, quint32 frames) = 0;
    virtual void didUpdateSourceMode() = 0;
    // Nothing by default.
    virtual void didPlaybackInteruptedDueToError() {}
};
