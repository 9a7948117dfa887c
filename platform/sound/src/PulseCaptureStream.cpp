/*
 * Records a source, or the monitor of a sink, and hands each piece to the buffer handler with a
 * stamp on the steady clock. open() finds the device, connects the stream and waits until it has
 * started. From then on the read callback only requests a wake-up of the connection's thread,
 * where readWhenTimed() does the work. The first time it asks for a timing report and leaves the
 * sound buffered until timingUpdated() reads it; later wake-ups read directly. Stamps come from
 * the latency at a run's start and from counted frames after it.
 */
#include "PulseCaptureStream.h"

#include "SteadyTime.h"
#include "platform/sound/SoundServer.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

Error noSuchDevice(const SoundCaptureSettings &settings)
{
    return Error::make(kSoundServerErrorDomain, kSoundServerNoSuchDevice,
                       QStringLiteral("the sound server has no %1 \u201c%2\u201d")
                           .arg(settings.fromSinkMonitor ? QStringLiteral("output device") : QStringLiteral("input device"), settings.device));
}

// Filled by one of the two callbacks below while sourceName() waits; `found` stays false when the
// server reports no such device.
struct SourceFacts
{
    bool found = false;
    QByteArray name;
    pa_sample_spec spec {};
};

// A sink is recorded through its monitor source, so that name is noted; a sink without one leaves
// it empty, which sourceName() treats as no device.
void noteMonitorOfSink(pa_context *, const pa_sink_info *info, int endOfList, void *facts)
{
    if (endOfList || !info)
        return;
    auto *source = static_cast<SourceFacts *>(facts);
    *source = { true, QByteArray(info->monitor_source_name ? info->monitor_source_name : ""), info->sample_spec };
}

void noteRecordedSource(pa_context *, const pa_source_info *info, int endOfList, void *facts)
{
    // libpulse ends a list with a call that carries no entry, and reports a failed query the same
    // way.
    if (endOfList || !info)
        return;
    *static_cast<SourceFacts *>(facts) = { true, QByteArray(info->name), info->sample_spec };
}

} // namespace

PulseCaptureStream::PulseCaptureStream(std::shared_ptr<PulseThread> thread, BufferHandler buffers, FailureHandler failure)
    : mBuffers(std::move(buffers)), mFailure(std::move(failure)), mThread(std::move(thread))
{
}

Result<std::unique_ptr<SoundCaptureStream>> PulseCaptureStream::open(const SoundCaptureSettings &settings, BufferHandler buffers,
                                                                     FailureHandler failure)
{
    // A name that cannot go into a request is reported as a missing device, before any connection
    // is made.
    if (!SoundServer::isValidDeviceName(settings.device))
        return noSuchDevice(settings);
    Result<std::unique_ptr<PulseThread>> thread = PulseThread::connect(QStringLiteral("Pixmosa recording"), PulseThread::Priority::RealTime);
    if (!thread)
        return thread.error();
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<PulseCaptureStream> stream(
        new PulseCaptureStream(std::move(thread).value(), std::move(buffers), std::move(failure)));
    // On failure the half-built stream is destroyed here, which is why the destructor tests each
    // member it releases.
    if (Error error = stream->connectTo(settings))
        return error;
    return std::unique_ptr<SoundCaptureStream>(std::move(stream));
}

PulseCaptureStream::~PulseCaptureStream()
{
    // Holding the lock keeps callbacks out while they are unhooked. It is released at the end of
    // this body, before mThread itself goes.
    const PulseThread::Lock lock(*mThread);
    if (mTimingUpdate) {
        // A report still on its way would otherwise call timingUpdated() on a destroyed object.
        pa_operation_cancel(mTimingUpdate);
        pa_operation_unref(mTimingUpdate);
        mTimingUpdate = nullptr;
    }
    if (mRead)
        mThread->removeWakeUpWork(mRead);
    if (!mStream)
        return;
    pa_stream_set_read_callback(mStream, nullptr, nullptr);
    pa_stream_set_overflow_callback(mStream, nullptr, nullptr);
    PulseThread::releaseStream(mStream);
}

// The caller holds the thread's lock. `deviceSpec` is written only on success; connectTo() takes
// from it what the settings leave open.
Result<QByteArray> PulseCaptureStream::sourceName(const SoundCaptureSettings &settings, pa_sample_spec &deviceSpec)
{
    SourceFacts facts;
    const QByteArray device = settings.device.toUtf8();
    pa_context *context = mThread->context();
    pa_operation *operation = settings.fromSinkMonitor
        ? pa_context_get_sink_info_by_name(context, device.constData(), &noteMonitorOfSink, &facts)
        : pa_context_get_source_info_by_name(context, device.constData(), &noteRecordedSource, &facts);
    // A device the server does not have fails the request.
    mThread->wait(operation);
    if (!facts.found || facts.name.isEmpty())
        return noSuchDevice(settings);
    deviceSpec = facts.spec;
    return facts.name;
}

Error PulseCaptureStream::connectTo(const SoundCaptureSettings &settings)
{
    const PulseThread::Lock lock(*mThread);
    pa_sample_spec deviceSpec {};
    const Result<QByteArray> source = sourceName(settings, deviceSpec);
    if (!source)
        return source.error();
    mSpec.format = PA_SAMPLE_FLOAT32NE;
    // Zero or less means the device's own count. The cap comes before the narrowing to 8 bits: 300
    // channels become 32, where the bare cast would give 44.
    mSpec.channels = uint8_t(settings.channels > 0 ? qMin(settings.channels, int(PA_CHANNELS_MAX)) : deviceSpec.channels);
    mSpec.rate = settings.sampleRate > 0 ? uint32_t(settings.sampleRate) : deviceSpec.rate;
    if (!pa_sample_spec_valid(&mSpec))
        return Error::make(kSoundServerErrorDomain, kSoundServerUnsupportedSound,
                           QStringLiteral("%1 channels at %2 Hz cannot be recorded").arg(mSpec.channels).arg(mSpec.rate));
    mFromSinkMonitor = settings.fromSinkMonitor;
    const QString name = settings.streamName.isEmpty() ? QStringLiteral("Recording") : settings.streamName;
    const Result<pa_stream *> stream = mThread->newStream(name, mSpec, settings.channelMap);
    if (!stream)
        return stream.error();
    mStream = *stream;
    mRead = mThread->addWakeUpWork([this] { readWhenTimed(); });
    mThread->paceWakeUps(settings.wakeMilliseconds);
    // Callbacks are set before connecting, so that neither the first sound nor an early change of
    // state goes unheard.
    pa_stream_set_read_callback(mStream, &PulseCaptureStream::readable, this);
    pa_stream_set_state_callback(mStream, &PulseCaptureStream::stateChanged, this);
    pa_stream_set_overflow_callback(mStream, &PulseCaptureStream::overflowed, this);
    pa_buffer_attr buffer {};
    buffer.maxlength = uint32_t(-1);
    // A piece of 10 ms with two channels at 48,000 Hz is 480 frames of 8 bytes, so 3,840 bytes. At
    // least 1 ms is asked for.
    buffer.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(qMax(1, settings.pieceMilliseconds)) * PA_USEC_PER_MSEC, &mSpec));
    // PA_STREAM_DONT_MOVE ties the recording to the device asked for: the server may not move it
    // to another source.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE
                                         | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(mStream, source->constData(), &buffer, flags) < 0)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("the sound server refused to record: %1").arg(mThread->lastError()));
    return mThread->waitUntilStreamStarted(mStream, QStringLiteral("recording \u201c%1\u201d").arg(settings.device));
}

void PulseCaptureStream::readable(pa_stream *, size_t, void *capture)
{
    static_cast<PulseCaptureStream *>(capture)->mThread->runWakeUpWorkSoon();
}

// The sound waits in the stream's buffer until the timing report that
// places it has come.
void PulseCaptureStream::readWhenTimed()
{
    // While the report is on its way there is nothing to do: timingUpdated() reads all that has
    // gathered.
    if (mTiming == Timing::Asked || pa_stream_get_state(mStream) != PA_STREAM_READY)
        return;
    if (mTiming == Timing::Stale) {
        mTimingUpdate = pa_stream_update_timing_info(mStream, &PulseCaptureStream::timingUpdated, this);
        // If the request cannot be made, reading goes on with the timing there is. Nothing sets
        // Stale again, so a stream asks once.
        mTiming = mTimingUpdate ? Timing::Asked : Timing::Fresh;
        if (mTimingUpdate)
            return;
    }
    readAll();
}

void PulseCaptureStream::timingUpdated(pa_stream *, int, void *capture)
{
    auto *self = static_cast<PulseCaptureStream *>(capture);
    // Released and cleared, so that the destructor does not cancel a finished operation.
    if (self->mTimingUpdate) {
        pa_operation_unref(self->mTimingUpdate);
        self->mTimingUpdate = nullptr;
    }
    // A report refused leaves the one there is: the sound is not held back for it.
    self->mTiming = Timing::Fresh;
    // Reads the sound held back since the request without waiting for another wake-up.
    self->readAll();
}

void PulseCaptureStream::stateChanged(pa_stream *stream, void *capture)
{
    auto *self = static_cast<PulseCaptureStream *>(capture);
    const std::optional<Error> ended = self->mThread->streamEnded(stream, self->mFailed, QStringLiteral("the recording"));
    if (ended && self->mFailure)
        self->mFailure(*ended);
}

void PulseCaptureStream::overflowed(pa_stream *, void *capture)
{
    // Only counted here; stampOfNextFrame() notices the changed count and begins a new run.
    ++static_cast<PulseCaptureStream *>(capture)->mOverflows;
}

qint64 PulseCaptureStream::durationOf(qint64 frames) const
{
    const qint64 rate = mSpec.rate;
    // Whole seconds and the rest are converted apart, because frames times 1,000,000,000 would
    // overflow 64 bits after some 53 hours at 48,000 Hz. 72,000 frames give 1 s plus 0.5 s.
    return frames / rate * 1'000'000'000 + frames % rate * 1'000'000'000 / rate;
}

PulseCaptureStream::Measured PulseCaptureStream::measure() const
{
    pa_usec_t latency = 0;
    int negative = 0;
    const qint64 now = steadyNanoseconds();
    // Without a latency the first frame is taken to be from now.
    if (pa_stream_get_latency(mStream, &latency, &negative) != 0)
        return { now, now };
    // A latency of 20,000 microseconds puts the first frame 20 ms before now; a negative one puts
    // it after now.
    return { now, negative ? now + qint64(latency) * 1000 : now - qint64(latency) * 1000 };
}

// The moment a piece's first frame was taken, `before` frames after the first
// one in the buffer when it was measured: the server hands over a burst of
// pieces at once, and the latency, asked once, places them all. A source's
// piece of `frames` cannot end after now (a source that hands over sound it
// kept for a while); what a sink plays reaches its monitor before it sounds,
// and is stamped with the moment it sounds.
qint64 PulseCaptureStream::latencyMoment(const Measured &measured, qint64 before, qint64 frames) const
{
    const qint64 moment = measured.firstTaken + durationOf(before);
    // For a source, 480 frames at 48,000 Hz are stamped no later than 10 ms before now.
    return mFromSinkMonitor ? moment : std::min(moment, measured.now - durationOf(frames));
}

// The stamp of the next piece: the latency's moment for the first of a run,
// else counted on from the run's start, drawn towards the latency's moment by
// at most kSlewPerSecond for each second of the piece before.
qint64 PulseCaptureStream::stampOfNextFrame(const Measured &burst, qint64 before, qint64 frames)
{
    const qint64 measured = latencyMoment(burst, before, frames);
    // Read once, so that the value compared is also the one kept for the run.
    const quint64 overflows = mOverflows;
    if (!mInRun || overflows != mOverflowsInRun) {
        mInRun = true;
        mRunStart = measured;
        mRunFrames = 0;
        mRunCorrection = 0;
        mOverflowsInRun = overflows;
        return measured;
    }
    const qint64 counted = mRunStart + durationOf(mRunFrames);
    // After a piece of 10 ms the stamps may move by 10,000 ns; the minimum of 1 lets even a tiny
    // piece correct something.
    const qint64 slew = std::max<qint64>(1, durationOf(mLastPieceFrames) * kSlewPerSecond / 1'000'000'000);
    // The correction adds up over the run: a latency moment 3 ms off is reached after 300 pieces
    // of 10 ms.
    mRunCorrection += std::clamp(measured - (counted + mRunCorrection), -slew, slew);
    return counted + mRunCorrection;
}

void PulseCaptureStream::readAll()
{
    const size_t frameSize = pa_frame_size(&mSpec);
    std::optional<Measured> burst;
    for (qint64 before = 0;;) {
        const void *data = nullptr;
        size_t bytes = 0;
        // The byte count tells an empty buffer from a hole, since both come without data.
        if (pa_stream_peek(mStream, &data, &bytes) < 0 || bytes == 0) {
            mThread->wakeNoSoonerThanPaced();
            return;
        }
        const qint64 frames = qint64(bytes / frameSize);
        // Measured once, before anything is dropped, because the latency refers to the first frame
        // still in the buffer; `before` places the later pieces.
        if (!burst)
            burst = measure();
        const qint64 stamp = stampOfNextFrame(*burst, before, frames);
        before += frames;
        // A hole (no data) is sound the server does not have: the stamps step over it.
        if (data && mBuffers)
            mBuffers(SoundBuffer { std::span<const float>(static_cast<const float *>(data), size_t(frames) * mSpec.channels),
                                   mSpec.channels, int(mSpec.rate), stamp });
        // Holes count as well, so the next stamp begins where this piece ends.
        mRunFrames += frames;
        mLastPieceFrames = frames;
        // The handler's span points into libpulse's buffer, valid only until this drop, so a
        // handler must copy what it wants to keep.
        pa_stream_drop(mStream);
    }
}

} // namespace platform
