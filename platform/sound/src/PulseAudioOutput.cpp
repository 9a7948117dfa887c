/*
 * Mixes the registered sources into one PulseAudio playback stream and tells how many frames have
 * been heard. The first addSource() starts the threaded main loop, the context and the stream;
 * from then on the loop's thread calls write() when the server wants samples, while callers fill
 * and clear atomic source slots under mStartLock. The stream is corked while no source is
 * registered. After a lost connection ensureAvailable() builds everything anew, and the frame
 * counts go on from where the earlier stream left them.
 */
#include "platform/sound/PulseAudioOutput.h"
#include "SteadyTime.h"

#include <QLoggingCategory>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcAudioOutput, "pixmosa.platform.sound")

constexpr size_t kFrameBytes = sizeof(float) * AudioOutput::kChannels;
constexpr pa_usec_t kAnswerTime = 3 * PA_USEC_PER_SEC;

uint32_t bytesOf(std::chrono::milliseconds duration)
{
    // Dividing before the frame size is multiplied in gives a whole number of frames: at 48,000
    // Hz, 10 ms are 480 frames.
    return uint32_t(qint64(AudioOutput::kSampleRate) * duration.count() / 1000 * qint64(kFrameBytes));
}

// Waits on the loop (its lock held) until done() holds or the server has
// taken too long; false then.
template<typename Done>
bool waitFor(pa_threaded_mainloop *loop, pa_context *context, Done done)
{
    struct Alarm
    {
        pa_threaded_mainloop *loop;
        bool late = false;
    } alarm { loop };
    // A wait on the loop has no time limit of its own, so this timer sets `late` and signals the
    // loop to end it.
    pa_time_event *timer = pa_context_rttime_new(
        context, pa_rtclock_now() + kAnswerTime,
        [](pa_mainloop_api *, pa_time_event *, const timeval *, void *data) {
            auto *ringing = static_cast<Alarm *>(data);
            ringing->late = true;
            pa_threaded_mainloop_signal(ringing->loop, 0);
        },
        &alarm);
    // The wait gives up the loop's lock while it sleeps, and may return for an unrelated signal,
    // so both conditions are tested again each time.
    while (!done() && !alarm.late)
        pa_threaded_mainloop_wait(loop);
    // The timer points at `alarm` on this stack frame and must be gone before the function
    // returns.
    if (timer)
        pa_threaded_mainloop_get_api(loop)->time_free(timer);
    // Asked again, so that an answer arriving together with the alarm still counts.
    return done();
}

} // namespace

PulseAudioOutput::PulseAudioOutput() = default;

PulseAudioOutput::~PulseAudioOutput()
{
    stop();
}

// Stream and context are released with the loop locked, because its thread uses them. The lock is
// given up before the loop is stopped: stopping joins the thread, which needs the lock to finish.
// The pointers end up null, so a second call returns at once and start() can build anew.
void PulseAudioOutput::stop()
{
    if (!mLoop)
        return;
    pa_threaded_mainloop_lock(mLoop);
    if (mStream) {
        pa_stream_disconnect(mStream);
        pa_stream_unref(mStream);
    }
    if (mContext) {
        pa_context_disconnect(mContext);
        pa_context_unref(mContext);
    }
    pa_threaded_mainloop_unlock(mLoop);
    pa_threaded_mainloop_stop(mLoop);
    pa_threaded_mainloop_free(mLoop);
    mStream = nullptr;
    mContext = nullptr;
    mLoop = nullptr;
}

// An empty answer means that neither a failed start nor a lost connection is recorded, which is
// also so before the first start.
QString PulseAudioOutput::unavailableReason() const
{
    if (mFailed)
        return mFailure;
    return mLost ? QStringLiteral("the sound server went away") : QString();
}

bool PulseAudioOutput::ensureAvailable()
{
    std::lock_guard lock(mStartLock);
    if (isAvailable())
        return true;
    // Counted from the last start, so frequent callers do not each wait for a server that is not
    // there.
    if (std::chrono::steady_clock::now() - mStartedAt < kRetryInterval)
        return false;
    stop();
    // The new stream's moments follow the last one counted or heard.
    mEarlierStreamsFrames = std::max(mWritten.load(), mHeard.load());
    // A new stream's clock begins at zero. With 48,000 frames written and 47,000 heard before,
    // both counts go on from 48,000.
    mWritten = mEarlierStreamsFrames;
    mFailed = false;
    // Cleared only after stop(), because disconnecting can itself report an ended state, which
    // sets mLost.
    mLost = false;
    mFailure.clear();
    if (!start())
        return false;
    qCInfo(lcAudioOutput) << "The sound server plays again";
    // The new stream starts corked, but the sources still in their slots expect to be played.
    if (mSourceCount > 0)
        setCorked(false);
    return true;
}

void PulseAudioOutput::fail(const QString &reason)
{
    // Only the first failure gets through, so errors that follow from it do not replace the
    // reason.
    if (mFailed.exchange(true))
        return;
    mFailure = QStringLiteral("the sound server does not play: %1").arg(reason);
    qCWarning(lcAudioOutput).noquote() << "No sound:" << mFailure;
}

// With a loop already there, answers whether that start succeeded and does not try again;
// ensureAvailable() does the retrying, after clearing the state. Both callers hold mStartLock.
bool PulseAudioOutput::start()
{
    if (mLoop || mFailed)
        return !mFailed;
    mStartedAt = std::chrono::steady_clock::now();
    mLoop = pa_threaded_mainloop_new();
    if (!mLoop || pa_threaded_mainloop_start(mLoop) < 0) {
        fail(QStringLiteral("its main loop does not start"));
        return false;
    }
    // The loop's thread already runs, so context and stream are set up under its lock; waitFor()
    // lets the callbacks in while it sleeps.
    pa_threaded_mainloop_lock(mLoop);
    const bool started = connect() && openStream();
    pa_threaded_mainloop_unlock(mLoop);
    return started;
}

bool PulseAudioOutput::connect()
{
    mContext = pa_context_new(pa_threaded_mainloop_get_api(mLoop), "Pixmosa");
    if (!mContext) {
        fail(QStringLiteral("no context"));
        return false;
    }
    pa_context_set_state_callback(mContext, &PulseAudioOutput::contextChanged, this);
    // The flag keeps libpulse from launching a server when none runs.
    if (pa_context_connect(mContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        fail(QString::fromUtf8(pa_strerror(pa_context_errno(mContext))));
        return false;
    }
    // A bad state ends the wait too, so a refusal is reported at once; `ready` is false only when
    // the time ran out.
    const bool ready = waitFor(mLoop, mContext, [this] {
        const pa_context_state_t state = pa_context_get_state(mContext);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (!ready || pa_context_get_state(mContext) != PA_CONTEXT_READY) {
        fail(ready ? QString::fromUtf8(pa_strerror(pa_context_errno(mContext))) : QStringLiteral("no answer in time"));
        return false;
    }
    return true;
}

bool PulseAudioOutput::openStream()
{
    const pa_sample_spec spec { PA_SAMPLE_FLOAT32LE, uint32_t(kSampleRate), uint8_t(kChannels) };
    mStream = pa_stream_new(mContext, "Pixmosa playback", &spec, nullptr);
    if (!mStream) {
        fail(QString::fromUtf8(pa_strerror(pa_context_errno(mContext))));
        return false;
    }
    pa_stream_set_state_callback(mStream, &PulseAudioOutput::streamChanged, this);
    pa_stream_set_write_callback(mStream, &PulseAudioOutput::writeRequested, this);
    pa_stream_set_latency_update_callback(mStream, &PulseAudioOutput::timingUpdated, this);
    pa_buffer_attr buffer {};
    // Fields set to -1 are left to the server. `tlength` is the sound to keep queued, `minreq` the
    // least it asks for at once.
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = bytesOf(kTargetLatency);
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = bytesOf(std::chrono::milliseconds(10));
    buffer.fragsize = uint32_t(-1);
    // Interpolated timing lets publishTiming() get a current position without a round trip to the
    // server.
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE
                                         | PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
    if (pa_stream_connect_playback(mStream, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
        fail(QString::fromUtf8(pa_strerror(pa_context_errno(mContext))));
        return false;
    }
    const bool ready = waitFor(mLoop, mContext, [this] {
        const pa_stream_state_t state = pa_stream_get_state(mStream);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    if (!ready || pa_stream_get_state(mStream) != PA_STREAM_READY) {
        fail(ready ? QString::fromUtf8(pa_strerror(pa_context_errno(mContext))) : QStringLiteral("no answer in time"));
        return false;
    }
    return true;
}

// A null source or a failed start registers nothing. A source added twice takes two slots and is
// mixed twice; each removal frees one.
void PulseAudioOutput::addSource(AudioSource *source)
{
    std::lock_guard lock(mStartLock);
    if (!source || !start())
        return;
    const auto free = std::find_if(mSources.begin(), mSources.end(), [](const std::atomic<AudioSource *> &slot) { return !slot.load(); });
    if (free == mSources.end()) {
        qCWarning(lcAudioOutput) << "More players play at once than the sound output mixes:" << kMaximumSources;
        return;
    }
    free->store(source);
    // The slot is filled before the stream is uncorked, so the first sound requested can already
    // contain the source.
    if (++mSourceCount == 1)
        setCorked(false);
}

void PulseAudioOutput::removeSource(AudioSource *source)
{
    std::lock_guard lock(mStartLock);
    const auto found = std::find_if(mSources.begin(), mSources.end(), [source](const std::atomic<AudioSource *> &slot) { return slot.load() == source; });
    // A null source would match an empty slot, hence the test on it before anything is cleared or
    // counted down.
    if (!source || found == mSources.end())
        return;
    // Cleared before the loop's lock is taken: a write() starting later finds the slot empty.
    found->store(nullptr);
    // The loop's thread mixes with its lock held: once the lock is ours, the
    // source is not being asked.
    if (mLoop) {
        pa_threaded_mainloop_lock(mLoop);
        pa_threaded_mainloop_unlock(mLoop);
    }
    if (--mSourceCount == 0)
        setCorked(true);
}

void PulseAudioOutput::setCorked(bool corked)
{
    if (!mStream || mFailed)
        return;
    pa_threaded_mainloop_lock(mLoop);
    // The server's answer is not awaited; the operation is only released.
    if (pa_operation *operation = pa_stream_cork(mStream, corked ? 1 : 0, nullptr, nullptr))
        pa_operation_unref(operation);
    mRunning = !corked;
    pa_threaded_mainloop_unlock(mLoop);
}

qint64 PulseAudioOutput::playedFrames() const
{
    qint64 heard = 0;
    qint64 at = 0;
    for (;;) {
        const quint32 before = mTimingSequence.load(std::memory_order_acquire);
        heard = mHeard.load(std::memory_order_relaxed);
        at = mHeardAtNanoseconds.load(std::memory_order_relaxed);
        // An odd sequence means publishTiming() is in the middle of writing, a changed one that it
        // wrote in between; either way the pair is read again.
        if (!(before & 1) && mTimingSequence.load(std::memory_order_acquire) == before)
            break;
    }
    // While corked the position stands still, and without a first report there is no moment to
    // count from.
    if (!mRunning || at == 0)
        return heard;
    const qint64 since = std::max<qint64>(0, steadyNanoseconds() - at);
    // At 48,000 Hz, 96,000 frames heard 5 ms ago become 96,240. The frames written are the limit,
    // as nothing beyond them can sound.
    return std::min(heard + since * kSampleRate / 1'000'000'000, mWritten.load());
}

// Called on the loop's thread only, so the sequence has a single writer. While libpulse has no
// time to give, the earlier pair stays.
void PulseAudioOutput::publishTiming()
{
    pa_usec_t heardTime = 0;
    if (pa_stream_get_time(mStream, &heardTime) < 0)
        return;
    const quint32 sequence = mTimingSequence.load(std::memory_order_relaxed);
    mTimingSequence.store(sequence + 1, std::memory_order_release);
    // Stream time of 2 s at 48,000 Hz is 96,000 frames; with 48,000 from earlier streams, 144,000
    // is published.
    mHeard.store(mEarlierStreamsFrames + qint64(heardTime * pa_usec_t(kSampleRate) / PA_USEC_PER_SEC), std::memory_order_relaxed);
    mHeardAtNanoseconds.store(steadyNanoseconds(), std::memory_order_relaxed);
    mTimingSequence.store(sequence + 2, std::memory_order_release);
}

// On the loop's thread, its lock held: mixes every source into the bytes
// the stream asks for.
void PulseAudioOutput::write(size_t bytes)
{
    void *data = nullptr;
    size_t size = bytes;
    // `size` goes in as the wish and comes back as the room libpulse gives, so the frames are
    // counted from it afterwards.
    if (pa_stream_begin_write(mStream, &data, &size) < 0 || !data)
        return;
    const qsizetype frames = qsizetype(size / kFrameBytes);
    auto *samples = static_cast<float *>(data);
    // The memory comes uncleared, and with no source registered it must still go out as silence.
    std::memset(samples, 0, size_t(frames) * kFrameBytes);
    // Every source gets the same position for the piece's first frame, which keeps them on one
    // time line.
    const qint64 first = mWritten.load();
    for (const std::atomic<AudioSource *> &slot : mSources)
        if (AudioSource *source = slot.load())
            source->render(samples, frames, first);
    pa_stream_write(mStream, samples, size_t(frames) * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE);
    mWritten.store(first + frames);
    publishTiming();
}

void PulseAudioOutput::writeRequested(pa_stream *, size_t bytes, void *output)
{
    static_cast<PulseAudioOutput *>(output)->write(bytes);
}

void PulseAudioOutput::timingUpdated(pa_stream *, void *output)
{
    static_cast<PulseAudioOutput *>(output)->publishTiming();
}

void PulseAudioOutput::contextChanged(pa_context *context, void *output)
{
    auto *self = static_cast<PulseAudioOutput *>(output);
    // An ended context is marked as lost here; the signal below wakes connect(), which may be
    // waiting for this change.
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        self->mLost = true;
    pa_threaded_mainloop_signal(self->mLoop, 0);
}

void PulseAudioOutput::streamChanged(pa_stream *stream, void *output)
{
    auto *self = static_cast<PulseAudioOutput *>(output);
    // A stream can end while its context lives on, so it is watched separately.
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        self->mLost = true;
    pa_threaded_mainloop_signal(self->mLoop, 0);
}

} // namespace platform
