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
//
// A server that goes away (it stopped, or restarted) leaves the output lost;
// ensureAvailable() then makes loop, context and stream anew, at most once
// every kRetryInterval, and the stream's count of moments goes on from
// where the lost stream's ended.
class PulseAudioOutput : public AudioOutput
{
public:
    static constexpr int kMaximumSources = 32;
    // What the stream keeps buffered, the server's and device's part included.
    static constexpr std::chrono::milliseconds kTargetLatency { 60 };
    static constexpr std::chrono::seconds kRetryInterval { 2 };

    PulseAudioOutput();
    ~PulseAudioOutput() override;
    PulseAudioOutput(const PulseAudioOutput &) = delete;
    PulseAudioOutput &operator=(const PulseAudioOutput &) = delete;

    bool isAvailable() const override { return !mFailed.load() && !mLost.load(); }
    QString unavailableReason() const override;
    bool ensureAvailable() override;
    void addSource(AudioSource *source) override;
    void removeSource(AudioSource *source) override;
    qint64 playedFrames() const override;

private:
    bool start();
    // Ends the loop and frees the stream and the context.
    void stop();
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
    // Set on the loop's thread when the context or the stream failed after
    // they were made: the server went away.
    std::atomic<bool> mLost { false };
    std::chrono::steady_clock::time_point mStartedAt;
    // The stream's moments before the current stream was made.
    qint64 mEarlierStreamsFrames = 0;
    std::atomic<qint64> mWritten { 0 };
    // The timing published by the loop's thread: heard moments at a steady time.
    std::atomic<quint32> mTimingSequence { 0 };
    std::atomic<qint64> mHeard { 0 };
    std::atomic<qint64> mHeardAtNanoseconds { 0 };
    std::atomic<bool> mRunning { false };
};

} // namespace platform
