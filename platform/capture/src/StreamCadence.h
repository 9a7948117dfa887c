#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Runs a tick on a thread of its own at a fixed rate: each tick is due one
// period after the one before (not after it ended), so the cadence does not
// drift with the time a tick takes. Ticks that came due while an earlier one
// still ran are missed, told to the caller, and the cadence goes on from the
// next one due.
class StreamCadence
{
public:
    using Tick = std::function<void(qint64 now)>;
    using Missed = std::function<void(quint64 ticks, qint64 now)>;

    StreamCadence() = default;
    ~StreamCadence();
    StreamCadence(const StreamCadence &) = delete;
    StreamCadence &operator=(const StreamCadence &) = delete;

    // The first tick comes at once.
    void start(const char *threadName, int ticksPerSecond, Tick tick, Missed missed);
    // Returns once the thread has ended; no tick runs after it.
    void stop();
    bool isRunning() const { return mThread.joinable(); }

    // The steady clock (CLOCK_MONOTONIC) in nanoseconds.
    static qint64 now();

private:
    void run(qint64 period);

    Tick mTick;
    Missed mMissed;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace platform
