#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace platform {
class Clock;
}

// The count-down before a recording: each second counted shows its digit
// for 1.05 seconds (0.6, 0.15 and 0.3 in three steps), from the count down
// to 1; 0 is never shown. A count of 0 or less ends at once. Its time is
// that of the clock given.
class KLRecordCountDown
{
public:
    static constexpr int kFirstStepMs = 600;
    static constexpr int kSecondStepMs = 150;
    static constexpr int kThirdStepMs = 300;

    using DigitHandler = std::function<void(int digit)>;
    using EndHandler = std::function<void()>;

    explicit KLRecordCountDown(platform::Clock &clock);
    ~KLRecordCountDown();

    // Shows `count` through showDigit, then each smaller one down to 1, then
    // calls ended. A new start drops the running count.
    void start(int count, DigitHandler showDigit, EndHandler ended);
    // Drops the running count: nothing more is shown, ended is not called.
    void stop();

    bool isRunning() const { return mRun != nullptr; }
    int counter() const { return mCounter; }
    int stage() const { return mStage; }

private:
    void step();

    platform::Clock &mClock;
    // The pending step; destroying it drops the step.
    std::unique_ptr<QObject> mRun;
    DigitHandler mShowDigit;
    EndHandler mEnded;
    int mCounter = 0;
    int mStage = 0;
};
