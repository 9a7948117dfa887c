#pragma once

#include "platform/sound/AudioOutput.h"

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace platform {

// The process's sound through libpulse: a threaded main loop of its own and
// one playback stream, made with the first source and paused (corked) while
// there is none. The stream asks for what it needs on the loop's thread;
// the sources are mixed there into what it gets. The stream's timing (what
// the server has played, its latency taken into account) is published by
// that thread after every write and read without a lock.
class PulseAudioOutput : public AudioOutput
{
public:
    static constexpr int kMaximumSources = 32;
    // What the stream keeps buffered, the server's and device's part included.
    static constexpr std::chrono::milliseconds kTargetLatency { 60 };

    PulseAudioOutput();
    ~PulseAudioOutput() override;
    PulseAudioOutput(const PulseAudioOutput &) = delete;
    PulseAudioOutput &operator=(const PulseAudioOutput &) = delete;

    bool isAvailable() const override { return !mFailed.load(); }
    QString unavailableReason() const override;
    void addSource(AudioSource *source) override;
    void removeSource(AudioSource *source) override;
    qint64 playedFrames() const override;

private:
    bool start();
    bool connect();
    bool openStream();
    void setCorked(bool corked);
    void fail(const QString &reason);
    void write(size_t bytes);
    void publishTiming();
    static void writeRequested(pa_stream *stream, size_t bytes, void *output);
    static void timingUpdated(pa_stream *stream, void *output);
    static void contextChanged(pa_context *context, void *output);
    static void streamChanged(pa_stream *stream, void *output);

    std::mutex mStartLock; // the main thread's: starting and the source list
    pa_threaded_mainloop *mLoop = nullptr;
    pa_context *mContext = nullptr;
    pa_stream *mStream = nullptr;
    std::array<std::atomic<AudioSource *>, kMaximumSources> mSources {};
    int mSourceCount = 0;
    std::atomic<bool> mFailed { false };
    QString mFailure;
    std::atomic<qint64> mWritten { 0 };
    // The timing published by the loop's thread: heard moments at a steady time.
    std::atomic<quint32> mTimingSequence { 0 };
    std::atomic<qint64> mHeard { 0 };
    std::atomic<qint64> mHeardAtNanoseconds { 0 };
    std::atomic<bool> mRunning { false };
};

} // namespace platform
