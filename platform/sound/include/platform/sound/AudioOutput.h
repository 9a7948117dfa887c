#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace platform {

// What plays into the process's sound output: asked on the output's own
// thread for the next samples, which it adds to what the other sources
// added. It must not wait for a lock that others hold for long, nor
// allocate: the output's thread keeps the sound server fed.
class AudioSource
{
public:
    virtual ~AudioSource() = default;

    // Adds `frames` moments of interleaved samples (AudioOutput::kChannels,
    // floats around 0) into `samples`; `streamFrame` is the stream's count of
    // the first of them.
    virtual void render(float *samples, qsizetype frames, qint64 streamFrame) = 0;
};

// The sound of the process: one playback stream to the desktop's sound
// server, 48 kHz, two channels, float, into which every source (every
// player of the process) mixes. Counted in moments of the stream: the
// stream's clock, by which players keep their pictures with their sound.
//
// Chosen once, like the sound server (PIXMOSA_BACKEND_SOUND for tests):
// "pulse" (PulseAudio, or PipeWire's PulseAudio service), else "null",
// which plays nothing and says why.
class AudioOutput
{
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    virtual ~AudioOutput() = default;

    // False when nothing is heard: unavailableReason() says why.
    virtual bool isAvailable() const = 0;
    virtual QString unavailableReason() const = 0;
    // isAvailable() for a player about to play: an output whose sound server
    // went away tries to reach it again first, so that sound comes back
    // once the server does.
    virtual bool ensureAvailable() { return isAvailable(); }
    // The source is asked for sound from now on; the caller keeps it.
    virtual void addSource(AudioSource *source) = 0;
    // Returns once the source is asked no more.
    virtual void removeSource(AudioSource *source) = 0;
    // How many moments of the stream have been heard until now (those still
    // on their way through the server and the device not counted), moving on
    // smoothly between the server's reports. From any thread.
    virtual qint64 playedFrames() const = 0;

    static AudioOutput &shared();
    static void setShared(std::unique_ptr<AudioOutput> output);
};

} // namespace platform
