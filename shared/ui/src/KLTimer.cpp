#include "shared/ui/KLTimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

std::chrono::milliseconds milliseconds(double seconds)
{
    return std::chrono::milliseconds(std::max<qint64>(0, std::llround(seconds * 1000.0)));
}

} // namespace

KLTimer::KLTimer(platform::Clock &clock) : mClock(clock), mAlive(std::make_shared<KLTimer *>(this))
{
}

KLTimer::~KLTimer()
{
    stop();
}

std::unique_ptr<KLTimer> KLTimer::scheduledTimerWithTimeInterval(double interval, Callback callback,
                                                                 const QVariant &userInfo, bool repeats,
                                                                 platform::Clock &clock)
{
    auto timer = std::make_unique<KLTimer>(clock);
    timer->scheduleTimerWithTimeInterval(interval, std::move(callback), userInfo, repeats);
    return timer;
}

void KLTimer::scheduleTimerWithTimeInterval(double interval, Callback callback, const QVariant &userInfo,
                                            bool repeats)
{
    stop();
    mCallback = std::move(callback);
    mInterval = interval;
    mRepeats = repeats;
    mUserInfo = userInfo;
    mElapsedInInterval = 0.0;
    start(interval);
}

void KLTimer::pause()
{
    if (mState != State::Running)
        return;
    const double ran = mClock.now() - mStartTime;
    mElapsedTime += ran;
    mElapsedInInterval += ran;
    stop();
    mState = State::Paused;
}

void KLTimer::resume()
{
    if (mState != State::Paused)
        return;
    mUserInfo = QVariant();
    start(mInterval - mElapsedInInterval);
}

void KLTimer::invalidate()
{
    stop();
    mState = State::Done;
}

void KLTimer::start(double firstDelay)
{
    stop();
    mStartTime = mClock.now();
    mState = State::Running;
    mPlatformTimer = new QObject;
    QObject *timer = mPlatformTimer;
    // Each tick ends its repeat; a repeating timer starts the next one.
    mClock.repeat(milliseconds(firstDelay), timer, [alive = std::weak_ptr<KLTimer *>(mAlive), timer] {
        const std::shared_ptr<KLTimer *> self = alive.lock();
        if (self && (*self)->mPlatformTimer == timer)
            (*self)->fire();
        return false;
    });
}

void KLTimer::fire()
{
    mElapsedInInterval = 0.0;
    if (mRepeats) {
        start(mInterval);
    } else {
        stop();
        mState = State::Done;
    }
    // The callback may end the timer object itself.
    const Callback callback = mCallback;
    if (callback)
        callback();
}

void KLTimer::stop()
{
    if (mPlatformTimer)
        mPlatformTimer->deleteLater();
    mPlatformTimer = nullptr;
}
