/*
 * Runs Qt's animations on a manual clock, so a test decides how much animation time passes. While
 * animations run, the driver has a repeating tick on that clock, and each tick makes Qt advance
 * them. The methods for tests move the clock frame by frame and handle events before each step.
 */
#include "testsupport/ManualAnimations.h"

#include "platform/foundation/ClockTicker.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <thread>

namespace testsupport {

// Ticks Qt's animation timer once a frame on the clock and tells it the
// clock's time since the animations started.
class ManualAnimations::Driver final : public QAnimationDriver
{
public:
    explicit Driver(ManualClock &clock) : mClock(clock), mTicker(clock) { install(); }
    ~Driver() override { uninstall(); }

    qint64 elapsed() const override
    {
        // Seconds become milliseconds. Rounding matters because a difference of doubles can fall
        // just under a whole millisecond, which cutting off would lose.
        return isRunning() ? std::llround((mClock.now() - mStartedAt) * 1000) : 0;
    }

protected:
    void start() override
    {
        // Taken before the base class marks the driver as running, because elapsed() uses it from
        // then on.
        mStartedAt = mClock.now();
        QAnimationDriver::start();
        mTicker.start(kFrame, [this] { advance(); });
    }

    void stop() override
    {
        mTicker.stop();
        QAnimationDriver::stop();
    }

private:
    ManualClock &mClock;
    platform::ClockTicker mTicker;
    double mStartedAt = 0;
};

ManualAnimations::ManualAnimations(ManualClock &clock) : mClock(clock), mDriver(std::make_unique<Driver>(clock))
{
}

ManualAnimations::~ManualAnimations() = default;

void ManualAnimations::advance(std::chrono::milliseconds by)
{
    // A remainder gets a shorter step of its own: two and a half frames become steps of one, one
    // and a half.
    for (std::chrono::milliseconds left = by; left.count() > 0; left -= kFrame)
        frame(std::min(left, kFrame));
    // Handles the events that the last frame gave rise to.
    QCoreApplication::processEvents();
}

bool ManualAnimations::advanceUntil(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    // Work on other threads takes real time, which the clock does not move. The wait therefore
    // fails only when both the limit in clock time and these ten real seconds are used up.
    const QDeadlineTimer otherThreads(std::chrono::seconds(10));
    QCoreApplication::processEvents();
    for (std::chrono::milliseconds passed { 0 }; !done(); passed += kFrame) {
        if (passed >= limit && otherThreads.hasExpired())
            return false;
        frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ManualAnimations::settle(std::chrono::milliseconds limit)
{
    // An animation started in a frame joins the clock's ticks only after the
    // events of one or two further frames.
    constexpr int kQuietFrames = 3;
    int quiet = 0;
    return advanceUntil(
        [&] {
            // Any running repeat starts the count again. Success takes four quiet checks in a row,
            // with three frames between them.
            quiet = mClock.repeatCount() == 0 ? quiet + 1 : 0;
            return quiet > kQuietFrames;
        },
        limit);
}

void ManualAnimations::frame(std::chrono::milliseconds length)
{
    // Events come first, so what they start can already take part in this frame.
    QCoreApplication::processEvents();
    mClock.advance(length);
}

} // namespace testsupport
