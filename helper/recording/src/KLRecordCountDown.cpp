/*
 * Counts down from a number, showing a digit and then waiting three pauses before the next. step
 * advances the stage and schedules itself through the clock; from 3, the digits 3, 2 and 1 take
 * nine pauses before the end handler runs.
 */
#include "helper/recording/KLRecordCountDown.h"

#include "platform/foundation/Clock.h"

#include <chrono>

KLRecordCountDown::KLRecordCountDown(platform::Clock &clock)
    : mClock(clock)
{
}

KLRecordCountDown::~KLRecordCountDown() = default;

void KLRecordCountDown::start(int count, DigitHandler showDigit, EndHandler ended)
{
    // A countdown still running is dropped first, without its end handler being called.
    stop();
    mShowDigit = std::move(showDigit);
    mEnded = std::move(ended);
    mCounter = count;
    mStage = 0;
    if (mCounter < 1) {
        // Nothing to count: the recording starts at once.
        if (const EndHandler end = std::move(mEnded))
            end();
        return;
    }
    // This object is the context given to the clock for the pending step; stop destroys it.
    mRun = std::make_unique<QObject>();
    mShowDigit(mCounter);
    step();
}

void KLRecordCountDown::stop()
{
    mRun.reset();
}

void KLRecordCountDown::step()
{
    int pauseMs = kFirstStepMs;
    switch (mStage) {
    case 0:
        mStage = 1;
        break;
    case 1:
        mStage = 2;
        pauseMs = kSecondStepMs;
        break;
    default:
        mStage = 0;
        --mCounter;
        pauseMs = kThirdStepMs;
        break;
    }
    mClock.after(std::chrono::milliseconds(pauseMs), mRun.get(), [this] {
        if (mCounter < 1) {
            // This runs from the step's own timer: the step goes once it has returned.
            mRun.release()->deleteLater();
            // Moved to a local first, so the handler may itself start a new countdown.
            if (const EndHandler end = std::move(mEnded))
                end();
            return;
        }
        if (mStage == 0)
            mShowDigit(mCounter);
        step();
    });
}
