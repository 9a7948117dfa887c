#pragma once

#include <QtGlobal>

namespace platform {
class AudioBuffers;
}

// What the owner of a music system hears. didPlayAudioData comes on the
// render thread and must not block.
class QFMusicRenderDelegate
{
public:
    virtual ~QFMusicRenderDelegate() = default;

    virtual void didPlayAudioData(const platform::AudioBuffers &buffers, quint32 frames) = 0;
    virtual void audioPlaybackDidInterupted() = 0;
    virtual void audioPlaybackDidInteruptionResumed() = 0;
    virtual void didUpdateSourceMode() = 0;
    // Nothing by default.
    virtual void audioPlaybackDidInteruptedDuetoError() {}
};
