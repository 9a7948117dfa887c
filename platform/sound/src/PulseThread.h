#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <pulse/pulseaudio.h>

namespace platform {

// A connection to the sound server served on a thread of its own (libpulse's
// threaded main loop). The server's callbacks run on that thread with the
// loop's lock held; every other thread takes the lock (Lock) before it
// touches the context or its streams.
class PulseThread
{
public:
    // A thread that moves sound asks the system for real-time scheduling, so
    // that a busy machine does not leave the device without its next piece;
    // where the system refuses, it runs as any other thread.
    enum class Priority { Normal,
                          RealTime };

    // Connects and waits until the server is ready (PulseSoundServer::kTimeoutMs at most).
    static Result<std::unique_ptr<PulseThread>> connect(const QString &clientName, Priority priority = Priority::Normal);
    // Disconnects and ends the thread; never call it on that thread.
    ~PulseThread();
    PulseThread(const PulseThread &) = delete;
    PulseThread &operator=(const PulseThread &) = delete;

    pa_context *context() const { return mContext; }
    pa_threaded_mainloop *loop() const { return mLoop; }
    bool isConnected() const;

    // Holds the loop's lock for a scope.
    class Lock
    {
    public:
        explicit Lock(const PulseThread &thread) : mThread(thread)
        {
            ++mThread.mLockWanted;
            pa_threaded_mainloop_lock(mThread.mLoop);
        }
        ~Lock()
        {
            pa_threaded_mainloop_unlock(mThread.mLoop);
            --mThread.mLockWanted;
        }
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

    private:
        const PulseThread &mThread;
    };

    // With the lock held: waits until the operation has ended; false when it
    // failed, the connection broke or the time ran out. Takes the operation.
    bool wait(pa_operation *operation);
    // With the lock held: waits until done() holds or the connection broke;
    // false when it did not hold in time. Callbacks that change what done()
    // reads call signal().
    bool waitUntil(const std::function<bool()> &done);
    void signal();

    // With the lock held: while sound flows, the thread wakes at most once
    // an interval. After paceWakeUps(), a call of wakeNoSoonerThanPaced()
    // from a callback has the thread sleep until an interval after
    // its last wake-up has passed, once the callbacks it runs now are done:
    // what the server sends meanwhile is taken in at the next wake-up, together.
    void paceWakeUps(int milliseconds);
    void wakeNoSoonerThanPaced();

    // With the lock held: the streams' work for a wake-up (a capture reads
    // what came, then a playback it feeds writes what was asked for, from the
    // sound just read), run in the order it was added once the wake-up's
    // callbacks are done and before what it writes is sent. A stream's
    // callbacks ask for it with runWakeUpWorkSoon().
    using WakeUpWork = std::function<void()>;
    qint64 addWakeUpWork(WakeUpWork work);
    void removeWakeUpWork(qint64 handle);
    void runWakeUpWorkSoon();

    // The server's reason for the last failure.
    QString lastError() const;

    // From a stream's state callback: wakes the waiters and, the first time
    // the stream has ended on the server's side, answers the error that says
    // the server ended `what` ("the recording"), `ended` then set.
    std::optional<Error> streamEnded(pa_stream *stream, bool &ended, const QString &what);
    // With the lock held: a new stream named `name` of that sample format, its channels
    // at the positions by name (none: the server's own order); the error of
    // an unknown position or of a stream the server did not make.
    Result<pa_stream *> newStream(const QString &name, const pa_sample_spec &spec, const QStringList &positions);
    // With the lock held, after a stream's connect: waits until the server
    // has started it; the error that says it did not start `what` ("recording
    // “mic”") otherwise.
    Error waitUntilStreamStarted(pa_stream *stream, const QString &what);
    // With the lock held: the stream's state callback cleared, the stream
    // disconnected and let go, `stream` then null. The callers clear their
    // other callbacks first.
    static void releaseStream(pa_stream *&stream);

private:
    PulseThread() = default;
    static void contextStateChanged(pa_context *context, void *thread);
    static void operationStateChanged(pa_operation *operation, void *thread);
    static void sleepOutThePace(pa_mainloop_api *api, pa_defer_event *event, void *thread);
    static void runWakeUpWork(pa_mainloop_api *api, pa_defer_event *event, void *thread);

    pa_threaded_mainloop *mLoop = nullptr;
    pa_context *mContext = nullptr;
    pa_defer_event *mPace = nullptr;
    pa_defer_event *mWakeUpWork = nullptr;
    std::vector<std::pair<qint64, WakeUpWork>> mWork;
    qint64 mNextWorkHandle = 1;
    qint64 mPaceNanoseconds = 0;
    qint64 mLastWakeUp = 0;
    // The other threads that wait for the lock or hold it.
    mutable std::atomic<int> mLockWanted = 0;
};

} // namespace platform
