#pragma once

#include "platform/foundation/ClockTicker.h"

#include <QVariant>
#include <functional>
#include <memory>

// A timer that can be paused and resumed and keeps the time still to run:
// a timer of 10 seconds paused after 4 fires 6 seconds after it is resumed.
// A repeating timer resumed that way fires once the rest of its interval has
// run, then every whole interval again.
//
// Its time is that of `clock`. The callback runs on the thread that
// scheduled the timer, from its event loop. Main thread in the programs.
class KLTimer
{
public:
    using Callback = std::function<void()>;

    explicit KLTimer(platform::Clock &clock = platform::Clock::steady());
    ~KLTimer();
    KLTimer(const KLTimer &) = delete;
    KLTimer &operator=(const KLTimer &) = delete;

    // A new timer, scheduled.
    static std::unique_ptr<KLTimer> scheduledTimerWithTimeInterval(double interval, Callback callback,
                                                                   const QVariant &userInfo, bool repeats,
                                                                   platform::Clock &clock = platform::Clock::steady());
    // Starts the timer: the callback runs `interval` seconds from now, and
    // every `interval` seconds after when it repeats.
    void scheduleTimerWithTimeInterval(double interval, Callback callback, const QVariant &userInfo, bool repeats);
    // Stops the clock of a running timer; nothing when it is not running.
    void pause();
    // Runs a paused timer on for the rest of its interval; a rest of zero or
    // less fires at once. Nothing unless it is paused.
    void resume();
    // Stops the timer for good.
    void invalidate();

    double interval() const { return mInterval; }
    bool repeats() const { return mRepeats; }
    // When the timer last started or resumed, on the clock.
    double startTime() const { return mStartTime; }
    // Every stretch the timer ran before a pause, added up.
    double elapsedTime() const { return mElapsedTime; }
    bool isRunning() const { return mState == State::Running; }
    bool isPaused() const { return mState == State::Paused; }
    // The user info of the running stretch: what scheduling gave it; none
    // after a resume.
    QVariant userInfo() const { return mUserInfo; }

private:
    enum class State { Idle,
                       Running,
                       Paused,
                       Done };

    // Starts the platform timer: first after `firstDelay` seconds.
    void start(double firstDelay);
    void fire();

    platform::Clock &mClock;
    Callback mCallback;
    double mInterval = 0.0;
    bool mRepeats = false;
    double mStartTime = 0.0;
    double mElapsedTime = 0.0;
    // Of the current interval, run before pauses.
    double mElapsedInInterval = 0.0;
    QVariant mUserInfo;
    State mState = State::Idle;
    platform::ClockTicker mPlatformTimer;
};
