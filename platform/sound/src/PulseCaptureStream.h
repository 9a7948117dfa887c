#pragma once

#include "PulseThread.h"
#include "platform/sound/SoundCaptureStream.h"

#include <atomic>

namespace platform {

// A record stream of libpulse on a connection of its own: 32-bit float
// samples in pieces of about 10 ms, each stamped with the moment its first
// frame was taken. Sound that comes without a gap is stamped as one run: each
// piece's stamp counts its frames on from where the run began, so that a
// writer lays the pieces end to end. The stream's latency places the run's
// first piece; after that the stamps are drawn towards what the latency says
// by at most kSlewPerSecond for each second of sound, enough for a sound
// card's clock that drifts, too little to be heard as a gap. A hole (sound the
// server does not have) steps the stamps by its length; an overflow (sound
// thrown away, how much unknown) begins a new run.
//
// The server's first timing report of a stream may be one it made while
// connecting it, before the device settled on the stream's latency (a null
// sink's monitor: hundreds of milliseconds off): the first run is placed by a
// report asked for once the first sound has come.
//
// The server hands a piece over in several blocks at once; they are read
// together once the connection's thread has taken them all in (before a
// playback fed by the stream writes); where the settings pace its wake-ups,
// it sleeps after each read for the rest of the interval.
class PulseCaptureStream : public SoundCaptureStream
{
public:
    static constexpr qint64 kSlewPerSecond = 1'000'000;

    static Result<std::unique_ptr<SoundCaptureStream>> open(const SoundCaptureSettings &settings, BufferHandler buffers,
                                                            FailureHandler failure);
    ~PulseCaptureStream() override;

    int channels() const override { return mSpec.channels; }
    int sampleRate() const override { return int(mSpec.rate); }
    quint64 overflows() const override { return mOverflows; }

    // The connection, for a playback stream fed by this one.
    const std::shared_ptr<PulseThread> &thread() const { return mThread; }

private:
    PulseCaptureStream(std::shared_ptr<PulseThread> thread, BufferHandler buffers, FailureHandler failure);
    Error connectTo(const SoundCaptureSettings &settings);
    Result<QByteArray> sourceName(const SoundCaptureSettings &settings, pa_sample_spec &deviceSpec);
    static void readable(pa_stream *stream, size_t bytes, void *capture);
    static void stateChanged(pa_stream *stream, void *capture);
    static void overflowed(pa_stream *stream, void *capture);
    static void timingUpdated(pa_stream *stream, int success, void *capture);
    void readWhenTimed();
    void readAll();
    // When the first frame in the stream's buffer was taken, by its latency, and now.
    struct Measured
    {
        qint64 now = 0;
        qint64 firstTaken = 0;
    };
    Measured measure() const;
    qint64 latencyMoment(const Measured &measured, qint64 before, qint64 frames) const;
    qint64 stampOfNextFrame(const Measured &measured, qint64 before, qint64 frames);
    qint64 durationOf(qint64 frames) const;

    BufferHandler mBuffers;
    FailureHandler mFailure;
    pa_sample_spec mSpec {};
    pa_stream *mStream = nullptr;
    std::atomic<quint64> mOverflows = 0;
    bool mFromSinkMonitor = false;
    bool mFailed = false;
    // The fresh timing report that places the first run: not asked for yet, on its way, come.
    enum class Timing {
        Stale,
        Asked,
        Fresh,
    };
    Timing mTiming = Timing::Stale;
    pa_operation *mTimingUpdate = nullptr;
    // The reading, run once the blocks that came together are all in.
    qint64 mRead = 0;
    // The run under way: whether there is one, the stamp of its first frame,
    // its frames so far, how far the stamps have been drawn from counting,
    // and the frames of its last piece.
    bool mInRun = false;
    qint64 mRunStart = 0;
    qint64 mRunFrames = 0;
    qint64 mRunCorrection = 0;
    qint64 mLastPieceFrames = 0;
    quint64 mOverflowsInRun = 0;
    // Last, so that its thread ends before the members above go (unless a
    // playback stream fed by this one still holds it).
    std::shared_ptr<PulseThread> mThread;
};

} // namespace platform
