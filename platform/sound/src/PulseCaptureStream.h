#pragma once

#include "PulseThread.h"
#include "platform/sound/SoundCaptureStream.h"

#include <atomic>

namespace platform {

// A record stream of libpulse on a connection of its own: 32-bit float
// samples in pieces of about 10 ms, each stamped with the moment its first
// frame was taken. The stamps run on from one piece to the next at the
// stream's rate and are drawn a quarter of the way towards what the
// stream's latency says at each piece, so that neither the jitter of the
// latency nor a sound card clock that drifts moves them by more than a little;
// when the two part by more than kResyncNanoseconds (a gap) the latency's
// moment is taken as it is.
class PulseCaptureStream : public SoundCaptureStream
{
public:
    static constexpr qint64 kResyncNanoseconds = 100'000'000;
    static constexpr int kSlewDivisor = 4;

    static Result<std::unique_ptr<SoundCaptureStream>> open(const SoundCaptureSettings &settings, BufferHandler buffers,
                                                            FailureHandler failure);
    ~PulseCaptureStream() override;

    int channels() const override { return mSpec.channels; }
    int sampleRate() const override { return int(mSpec.rate); }
    quint64 overflows() const override { return mOverflows; }

private:
    PulseCaptureStream(std::unique_ptr<PulseThread> thread, BufferHandler buffers, FailureHandler failure);
    Error connectTo(const SoundCaptureSettings &settings);
    Result<QByteArray> sourceName(const SoundCaptureSettings &settings, pa_sample_spec &deviceSpec);
    static void readable(pa_stream *stream, size_t bytes, void *capture);
    static void stateChanged(pa_stream *stream, void *capture);
    static void overflowed(pa_stream *stream, void *capture);
    void readAll();
    qint64 stampOfNextFrame(qint64 frames);

    BufferHandler mBuffers;
    FailureHandler mFailure;
    pa_sample_spec mSpec {};
    pa_stream *mStream = nullptr;
    std::atomic<quint64> mOverflows = 0;
    bool mFromSinkMonitor = false;
    bool mFailed = false;
    // The stamp the next frame gets by counting on from the last piece; 0 before the first.
    qint64 mNextStamp = 0;
    // Last, so that its thread ends before the members above go.
    std::unique_ptr<PulseThread> mThread;
};

} // namespace platform
