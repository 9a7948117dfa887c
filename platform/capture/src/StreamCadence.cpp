/*
 * Runs the tick on a thread that sleeps on a condition variable until the next due time, so that
 * stop() can wake it early. stop() joins the thread, so it must not be called from a tick.
 */
#include "StreamCadence.h"

#include <chrono>
#include <pthread.h>

namespace platform {

StreamCadence::~StreamCadence()
{
    stop();
}

qint64 StreamCadence::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void StreamCadence::start(const char *threadName, int ticksPerSecond, Tick tick, Missed missed)
{
    stop();
    mTick = std::move(tick);
    mMissed = std::move(missed);
    mStopping = false;
    const qint64 period = 1'000'000'000 / qMax(ticksPerSecond, 1);
    mThread = std::thread([this, period] { run(period); });
    pthread_setname_np(mThread.native_handle(), threadName);
}

void StreamCadence::stop()
{
    if (!mThread.joinable())
        return;
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    mThread.join();
}

void StreamCadence::run(qint64 period)
{
    qint64 due = now();
    for (;;) {
        {
            std::unique_lock lock(mMutex);
            const auto at = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(due));
            if (mWake.wait_until(lock, at, [this] { return mStopping; }))
                return;
        }
        const qint64 time = now();
        // With a period of 20 ms, waking 45 ms late gives missed = 2 and moves due on by 40 ms:
        // this tick runs 5 ms late and the next is due 15 ms after it, still in step.
        if (const qint64 late = time - due; late >= period) {
            const quint64 missed = quint64(late / period);
            due += qint64(missed) * period;
            if (mMissed)
                mMissed(missed, time);
        }
        mTick(time);
        due += period;
    }
}

} // namespace platform
