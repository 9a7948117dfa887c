#include "PulsePlaybackStream.h"

#include "PulseCaptureStream.h"

#include "SteadyTime.h"
#include "platform/sound/SoundServer.h"

#include <cstring>
#include <optional>

namespace platform {

namespace {

Error noSuchSink(const QString &device)
{
    return Error::make(kSoundServerErrorDomain, kSoundServerNoSuchDevice,
                       QStringLiteral("the sound server has no output device \u201c%1\u201d").arg(device));
}

void noteSinkFound(pa_context *, const pa_sink_info *info, int endOfList, void *found)
{
    if (!endOfList && info)
        *static_cast<bool *>(found) = true;
}

} // namespace

PulsePlaybackStream::PulsePlaybackStream(std::shared_ptr<PulseThread> thread, RenderHandler render, FailureHandler failure)
    : mRender(std::move(render)), mFailure(std::move(failure)), mThread(std::move(thread))
{
}

// The feeding capture's connection, or one of the stream's own.
Result<std::shared_ptr<PulseThread>> PulsePlaybackStream::threadFor(const SoundPlaybackSettings &settings)
{
    if (const auto *feeder = dynamic_cast<const PulseCaptureStream *>(settings.fedBy))
        return feeder->thread();
    Result<std::unique_ptr<PulseThread>> thread = PulseThread::connect(QStringLiteral("Pixmosa playback"), PulseThread::Priority::RealTime);
    if (!thread)
        return thread.error();
    return std::shared_ptr<PulseThread>(std::move(thread).value());
}

Result<std::unique_ptr<SoundPlaybackStream>> PulsePlaybackStream::open(const SoundPlaybackSettings &settings, RenderHandler render,
                                                                       FailureHandler failure)
{
    if (!SoundServer::isValidDeviceName(settings.device))
        return noSuchSink(settings.device);
    Result<std::shared_ptr<PulseThread>> thread = threadFor(settings);
    if (!thread)
        return thread.error();
    std::unique_ptr<PulsePlaybackStream> stream(new PulsePlaybackStream(std::move(thread).value(), std::move(render), std::move(failure)));
    stream->mFed = settings.fedBy != nullptr;
    if (Error error = stream->connectTo(settings))
        return error;
    return std::unique_ptr<SoundPlaybackStream>(std::move(stream));
}

PulsePlaybackStream::~PulsePlaybackStream()
{
    const PulseThread::Lock lock(*mThread);
    if (mWrite)
        mThread->removeWakeUpWork(mWrite);
    if (!mStream)
        return;
    pa_stream_set_write_callback(mStream, nullptr, nullptr);
    pa_stream_set_underflow_callback(mStream, nullptr, nullptr);
    PulseThread::releaseStream(mStream);
}

Error PulsePlaybackStream::connectTo(const SoundPlaybackSettings &settings)
{
    const PulseThread::Lock lock(*mThread);
    const QByteArray device = settings.device.toUtf8();
    bool found = false;
    mThread->wait(pa_context_get_sink_info_by_name(mThread->context(), device.constData(), &noteSinkFound, &found));
    if (!found)
        return noSuchSink(settings.device);
    mSpec = { PA_SAMPLE_FLOAT32NE, uint32_t(qMax(0, settings.sampleRate)), uint8_t(qBound(0, settings.channels, int(PA_CHANNELS_MAX))) };
    if (!pa_sample_spec_valid(&mSpec))
        return Error::make(kSoundServerErrorDomain, kSoundServerUnsupportedSound,
                           QStringLiteral("%1 channels at %2 Hz cannot be played").arg(settings.channels).arg(settings.sampleRate));
    const QString name = settings.streamName.isEmpty() ? QStringLiteral("Playback") : settings.streamName;
    const Result<pa_stream *> stream = mThread->newStream(name, mSpec, settings.channelMap);
    if (!stream)
        return stream.error();
    mStream = *stream;
    mWrite = mThread->addWakeUpWork([this] { writeWhatIsAsked(); });
    pa_stream_set_write_callback(mStream, &PulsePlaybackStream::writable, this);
    pa_stream_set_state_callback(mStream, &PulsePlaybackStream::stateChanged, this);
    pa_stream_set_underflow_callback(mStream, &PulsePlaybackStream::underflowed, this);
    pa_buffer_attr buffer {};
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(qMax(1, settings.latencyMilliseconds)) * PA_USEC_PER_MSEC, &mSpec));
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = settings.requestMilliseconds > 0
        ? uint32_t(pa_usec_to_bytes(pa_usec_t(settings.requestMilliseconds) * PA_USEC_PER_MSEC, &mSpec))
        : uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    // Fed by a paced capture, the server's requests are answered only at
    // the capture's wake-ups: the device then keeps just one request of its
    // own and the whole queue lies ahead of it, instead of half of it inside
    // the device, which would take it in large blocks the queue must outlast
    // on top of the interval between wake-ups.
    const auto flags = pa_stream_flags_t((mFed ? PA_STREAM_EARLY_REQUESTS : PA_STREAM_ADJUST_LATENCY) | PA_STREAM_INTERPOLATE_TIMING
                                         | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_playback(mStream, device.constData(), &buffer, flags, nullptr, nullptr) < 0)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("the sound server refused to play: %1").arg(mThread->lastError()));
    return mThread->waitUntilStreamStarted(mStream, QStringLiteral("playing to \u201c%1\u201d").arg(settings.device));
}

void PulsePlaybackStream::writable(pa_stream *, size_t, void *playback)
{
    static_cast<PulsePlaybackStream *>(playback)->mThread->runWakeUpWorkSoon();
}

void PulsePlaybackStream::writeWhatIsAsked()
{
    if (pa_stream_get_state(mStream) != PA_STREAM_READY)
        return;
    const size_t bytes = pa_stream_writable_size(mStream);
    if (bytes != size_t(-1) && bytes > 0)
        write(bytes);
}

// The server's timing report is asked for now and then rather than after
// every write (each report is a message to the server and back).
qint64 PulsePlaybackStream::heardAtOfNextFrame()
{
    const qint64 now = steadyNanoseconds();
    if (mTimingAskedAt == 0 || now - mTimingAskedAt >= kTimingRefreshNanoseconds) {
        if (pa_operation *update = pa_stream_update_timing_info(mStream, nullptr, nullptr))
            pa_operation_unref(update);
        mTimingAskedAt = now;
    }
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(mStream, &latency, &negative) == 0 && !negative)
        return now + qint64(latency) * 1000;
    return now;
}

void PulsePlaybackStream::stateChanged(pa_stream *stream, void *playback)
{
    auto *self = static_cast<PulsePlaybackStream *>(playback);
    const std::optional<Error> ended = self->mThread->streamEnded(stream, self->mFailed, QStringLiteral("the playback"));
    if (ended && self->mFailure)
        self->mFailure(*ended);
}

void PulsePlaybackStream::underflowed(pa_stream *, void *playback)
{
    ++static_cast<PulsePlaybackStream *>(playback)->mUnderflows;
}

// On the connection's thread, its lock held: the handler fills the server's
// own memory for the bytes it asks, a block at a time, as the server hands
// out at most a block of its memory at once (64 KiB): were fewer bytes
// written than asked, the server would not ask again before it started to
// play, which it does only once its queue is full.
void PulsePlaybackStream::write(size_t bytes)
{
    const size_t frameSize = pa_frame_size(&mSpec);
    while (bytes >= frameSize) {
        void *data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(mStream, &data, &size) < 0 || !data)
            return;
        const qsizetype frames = qsizetype(size / frameSize);
        if (frames == 0) {
            pa_stream_cancel_write(mStream);
            return;
        }
        auto *samples = static_cast<float *>(data);
        const qint64 heardAt = heardAtOfNextFrame();
        if (mRender)
            mRender(samples, frames, heardAt);
        else
            std::memset(samples, 0, size_t(frames) * frameSize);
        if (pa_stream_write(mStream, samples, size_t(frames) * frameSize, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= size_t(frames) * frameSize;
    }
    mThread->wakeNoSoonerThanPaced();
}

} // namespace platform
