#include "PulseThread.h"

#include "PulseChannelMap.h"

#include "SteadyTime.h"
#include "platform/sound/PulseSoundServer.h"
#include "platform/sound/SoundServer.h"

#include <chrono>

#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <time.h>

namespace platform {

namespace {

bool isConnectionBroken(pa_context *context)
{
    return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
}

// Low among real-time priorities, as the sound server's own clients take;
// a child started from this thread runs as any other.
constexpr int kRealTimePriority = 5;

void askForRealTime(pa_threaded_mainloop *, void *)
{
    sched_param parameters {};
    parameters.sched_priority = kRealTimePriority;
    pthread_setschedparam(pthread_self(), SCHED_RR | SCHED_RESET_ON_FORK, &parameters);
}

} // namespace

Result<std::unique_ptr<PulseThread>> PulseThread::connect(const QString &clientName, Priority priority)
{
    std::unique_ptr<PulseThread> thread(new PulseThread);
    thread->mLoop = pa_threaded_mainloop_new();
    if (!thread->mLoop)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("no sound server main loop"));
    // Made before the connection's own events: the loop runs the events of
    // a wake-up newest first, so the sleep comes after what the connection
    // sends (the sound written, the blocks given back), not before it.
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(thread->mLoop);
    thread->mPace = api->defer_new(api, &PulseThread::sleepOutThePace, thread.get());
    if (!thread->mPace)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("no sound server event for the connection"));
    api->defer_enable(thread->mPace, 0);
    const QByteArray name = clientName.toUtf8();
    thread->mContext = pa_context_new(pa_threaded_mainloop_get_api(thread->mLoop), name.constData());
    if (!thread->mContext)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("no sound server context"));
    pa_context_set_state_callback(thread->mContext, &PulseThread::contextStateChanged, thread.get());
    // Asked before the loop runs: the request is an event of the loop, which
    // a running loop could fire and free before it is fully made (libpulse
    // then aborts).
    if (priority == Priority::RealTime)
        pa_threaded_mainloop_once_unlocked(thread->mLoop, &askForRealTime, nullptr);
    if (pa_context_connect(thread->mContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(thread->mLoop) < 0)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused,
                           QStringLiteral("the sound server did not answer: %1").arg(thread->lastError()));
    const Lock lock(*thread);
    const bool ready = thread->waitUntil([&] { return pa_context_get_state(thread->mContext) == PA_CONTEXT_READY; });
    if (!ready)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused,
                           QStringLiteral("the sound server did not answer: %1").arg(thread->lastError()));
    // Made after the connection's own events, so that it runs before them:
    // what the streams write in it is sent in the same wake-up.
    thread->mWakeUpWork = api->defer_new(api, &PulseThread::runWakeUpWork, thread.get());
    if (!thread->mWakeUpWork)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("no sound server event for the streams"));
    api->defer_enable(thread->mWakeUpWork, 0);
    return thread;
}

PulseThread::~PulseThread()
{
    if (mLoop) {
        ++mLockWanted;
        pa_threaded_mainloop_stop(mLoop);
    }
    if (mPace)
        pa_threaded_mainloop_get_api(mLoop)->defer_free(mPace);
    if (mWakeUpWork)
        pa_threaded_mainloop_get_api(mLoop)->defer_free(mWakeUpWork);
    if (mContext) {
        pa_context_set_state_callback(mContext, nullptr, nullptr);
        pa_context_disconnect(mContext);
        pa_context_unref(mContext);
    }
    if (mLoop)
        pa_threaded_mainloop_free(mLoop);
}

void PulseThread::paceWakeUps(int milliseconds)
{
    mPaceNanoseconds = qint64(milliseconds) * 1'000'000;
}

void PulseThread::wakeNoSoonerThanPaced()
{
    if (mPaceNanoseconds > 0)
        pa_threaded_mainloop_get_api(mLoop)->defer_enable(mPace, 1);
}

qint64 PulseThread::addWakeUpWork(WakeUpWork work)
{
    mWork.emplace_back(mNextWorkHandle, std::move(work));
    return mNextWorkHandle++;
}

void PulseThread::removeWakeUpWork(qint64 handle)
{
    std::erase_if(mWork, [handle](const auto &work) { return work.first == handle; });
}

void PulseThread::runWakeUpWorkSoon()
{
    pa_threaded_mainloop_get_api(mLoop)->defer_enable(mWakeUpWork, 1);
}

void PulseThread::runWakeUpWork(pa_mainloop_api *api, pa_defer_event *event, void *thread)
{
    api->defer_enable(event, 0);
    for (const auto &work : static_cast<PulseThread *>(thread)->mWork)
        work.second();
}

// Run by the loop after the callbacks of a wake-up and after the connection
// has sent what they wrote: the thread sleeps out of the server's reach, so
// that its next wake-up takes in all that came meanwhile. libpulse lets no callback give up the loop's lock, so it sleeps
// only while no other thread asks for the lock (one that asks meanwhile
// waits out the interval at most; only opening and closing streams do).
void PulseThread::sleepOutThePace(pa_mainloop_api *api, pa_defer_event *event, void *thread)
{
    auto *self = static_cast<PulseThread *>(thread);
    api->defer_enable(event, 0);
    const qint64 wakeAt = self->mLastWakeUp + self->mPaceNanoseconds;
    if (self->mLockWanted.load(std::memory_order_acquire) == 0 && steadyNanoseconds() < wakeAt) {
        const timespec until { time_t(wakeAt / 1'000'000'000), long(wakeAt % 1'000'000'000) };
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
    }
    self->mLastWakeUp = steadyNanoseconds();
}

bool PulseThread::isConnected() const
{
    return pa_context_get_state(mContext) == PA_CONTEXT_READY;
}

void PulseThread::contextStateChanged(pa_context *, void *thread)
{
    static_cast<PulseThread *>(thread)->signal();
}

void PulseThread::operationStateChanged(pa_operation *, void *thread)
{
    static_cast<PulseThread *>(thread)->signal();
}

void PulseThread::signal()
{
    pa_threaded_mainloop_signal(mLoop, 0);
}

bool PulseThread::waitUntil(const std::function<bool()> &done)
{
    // The loop's wait has no time limit: a timer of the loop wakes it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PulseSoundServer::kTimeoutMs);
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(mLoop);
    const pa_usec_t wakeAt = pa_rtclock_now() + pa_usec_t(PulseSoundServer::kTimeoutMs) * 1000;
    pa_time_event *timer = pa_context_rttime_new(
        mContext, wakeAt,
        [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *thread) { static_cast<PulseThread *>(thread)->signal(); },
        this);
    while (!done()) {
        if (isConnectionBroken(mContext) || std::chrono::steady_clock::now() >= deadline)
            break;
        pa_threaded_mainloop_wait(mLoop);
    }
    if (timer)
        api->time_free(timer);
    return done();
}

bool PulseThread::wait(pa_operation *operation)
{
    if (!operation)
        return false;
    pa_operation_set_state_callback(operation, &PulseThread::operationStateChanged, this);
    waitUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    if (!done)
        pa_operation_cancel(operation);
    pa_operation_set_state_callback(operation, nullptr, nullptr);
    pa_operation_unref(operation);
    return done;
}

std::optional<Error> PulseThread::streamEnded(pa_stream *stream, bool &ended, const QString &what)
{
    signal();
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if ((state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED) || ended)
        return std::nullopt;
    ended = true;
    // A stream the server killed lost its device (unplugged, unloaded).
    const SoundServerErrorCode code = isConnectionBroken(mContext) ? kSoundServerGone
        : pa_context_errno(mContext) == PA_ERR_KILLED              ? kSoundServerNoSuchDevice
                                                                   : kSoundServerRefused;
    return Error::make(kSoundServerErrorDomain, code, QStringLiteral("the sound server ended %1: %2").arg(what, lastError()));
}

Result<pa_stream *> PulseThread::newStream(const QString &name, const pa_sample_spec &spec, const QStringList &positions)
{
    const Result<std::optional<pa_channel_map>> map = pulseChannelMap(positions, spec.channels);
    if (!map)
        return map.error();
    pa_stream *stream = pa_stream_new(mContext, name.toUtf8().constData(), &spec, *map ? &**map : nullptr);
    if (!stream)
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("the sound server made no stream: %1").arg(lastError()));
    return stream;
}

Error PulseThread::waitUntilStreamStarted(pa_stream *stream, const QString &what)
{
    const bool ready = waitUntil([stream] { return pa_stream_get_state(stream) != PA_STREAM_CREATING; });
    if (ready && pa_stream_get_state(stream) == PA_STREAM_READY)
        return {};
    return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("the sound server did not start %1: %2").arg(what, lastError()));
}

void PulseThread::releaseStream(pa_stream *&stream)
{
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

QString PulseThread::lastError() const
{
    const int error = mContext ? pa_context_errno(mContext) : 0;
    return error ? QString::fromUtf8(pa_strerror(error)) : QStringLiteral("no answer in time");
}

} // namespace platform
