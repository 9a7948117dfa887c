#pragma once

#include "PulseThread.h"
#include "platform/sound/SoundPlaybackStream.h"

#include <atomic>

namespace platform {

// A playback stream of libpulse on a connection of its own, asking its
// handler for the samples the server wants, on the connection's thread, once
// the wake-up's callbacks are done. The moment the next frame sounds is the
// stream's latency from now, by a timing report asked for at most every
// kTimingRefreshNanoseconds (the server's clock between them). Fed by a
// capture stream, it runs on the capture's connection instead, after the
// capture has read what came in the same wake-up.
class PulsePlaybackStream : public SoundPlaybackStream
{
public:
    static constexpr qint64 kTimingRefreshNanoseconds = 1'000'000'000;

    static Result<std::unique_ptr<SoundPlaybackStream>> open(const SoundPlaybackSettings &settings, RenderHandler render,
                                                             FailureHandler failure);
    ~PulsePlaybackStream() override;

    int channels() const override { return mSpec.channels; }
    int sampleRate() const override { return int(mSpec.rate); }
    quint64 underflows() const override { return mUnderflows; }

private:
    PulsePlaybackStream(std::shared_ptr<PulseThread> thread, RenderHandler render, FailureHandler failure);
    static Result<std::shared_ptr<PulseThread>> threadFor(const SoundPlaybackSettings &settings);
    Error connectTo(const SoundPlaybackSettings &settings);
    static void writable(pa_stream *stream, size_t bytes, void *playback);
    static void stateChanged(pa_stream *stream, void *playback);
    static void underflowed(pa_stream *stream, void *playback);
    void writeWhatIsAsked();
    void write(size_t bytes);
    qint64 heardAtOfNextFrame();

    RenderHandler mRender;
    FailureHandler mFailure;
    pa_sample_spec mSpec {};
    pa_stream *mStream = nullptr;
    std::atomic<quint64> mUnderflows = 0;
    bool mFailed = false;
    bool mFed = false;
    qint64 mWrite = 0;
    qint64 mTimingAskedAt = 0;
    // Last, so that its thread ends before the members above go (unless the
    // capture that feeds this stream still holds it).
    std::shared_ptr<PulseThread> mThread;
};

} // namespace platform
