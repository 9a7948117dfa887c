#pragma once

#include "platform/audio/AudioUnit.h"

#include <QList>

#include <atomic>
#include <memory>

namespace platform {
class GenericOutputUnit;
}
class QFDefaultAudioSystem;
class SonvexEffect;

// The processing step of a media player's sound: what the player decoded
// runs through an audio system of a source unit, the effects and a generic
// output, and the output's rendering replaces it. prepare() builds the
// system on the main thread; until it is ready process() leaves the sound
// as it is. process() runs on the player's render thread.
class SonvexAVAudioProcessor
{
public:
    explicit SonvexAVAudioProcessor(QList<std::shared_ptr<SonvexEffect>> effects);
    ~SonvexAVAudioProcessor();
    SonvexAVAudioProcessor(const SonvexAVAudioProcessor &) = delete;
    SonvexAVAudioProcessor &operator=(const SonvexAVAudioProcessor &) = delete;

    // The sound's format; one the chain cannot take leaves process() a no-op, logged once here.
    void prepare(const platform::AudioFormat &format);
    void unprepare();
    bool isReady() const { return mOutput.load() != nullptr; }
    // The frames in `buffers` through the chain, in place; false when they were left as they are.
    bool process(platform::AudioBuffers &buffers);
    void reload();
    void mute();
    void unmute();

private:
    QList<std::shared_ptr<SonvexEffect>> mEffects;
    std::unique_ptr<QFDefaultAudioSystem> mAudioSystem;
    std::atomic<platform::GenericOutputUnit *> mOutput = nullptr;
    // The source audio of the slice being rendered, for the source unit's callback.
    platform::AudioBuffers mSource;
    bool mSupportedFormat = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
