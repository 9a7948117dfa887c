/*
 * Runs a callback after an interval, once or repeatedly, and can be paused in between. Each run
 * passes through start(), which notes the clock time and arms the platform timer; pause() uses
 * that note to add up the spent part of the interval, and resume() arms the timer for the rest.
 * Only a running timer can be paused and only a paused one resumed.
 */
#include "shared/ui/KLTimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

std::chrono::milliseconds milliseconds(double seconds)
{
    // Rounds to the nearest millisecond and turns a negative delay into 0.
    return std::chrono::milliseconds(std::max<qint64>(0, std::llround(seconds * 1000.0)));
}

} // namespace

KLTimer::KLTimer(platform::Clock &clock) : mClock(clock), mPlatformTimer(clock)
{
}

KLTimer::~KLTimer() = default;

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
    // Adds up over several pauses: an interval of 10 paused after 3 and again after 2 leaves 5.
    mElapsedInInterval += ran;
    mPlatformTimer.stop();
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
    mPlatformTimer.stop();
    mState = State::Done;
}

void KLTimer::start(double firstDelay)
{
    mStartTime = mClock.now();
    mState = State::Running;
    mPlatformTimer.start(milliseconds(firstDelay), [this] { fire(); });
}

void KLTimer::fire()
{
    // A pause in the next interval must not count time from this one.
    mElapsedInInterval = 0.0;
    // After a resume the first firing ends the rest of an interval; a
    // repeating timer goes on with whole intervals.
    if (mRepeats) {
        // Armed before the callback runs, so that the callback can pause or invalidate the timer.
        start(mInterval);
    } else {
        mPlatformTimer.stop();
        mState = State::Done;
    }
    // The callback may end the timer object itself.
    const Callback callback = mCallback;
    if (callback)
        callback();
}
