#include "platform/foundation/Clock.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

using platform::Clock;
using namespace std::chrono_literals;

namespace {

TEST(Clock, SteadyClockTicksUntilTheTickAnswersFalseAndLeavesNoTimer)
{
    QObject context;
    int ticks = 0;
    const double start = Clock::steady().now();
    Clock::steady().repeat(2ms, &context, [&] { return ++ticks < 3; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return context.findChildren<QTimer *>().isEmpty();
    }));
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(Clock::steady().now() - start, 0.006);
}

// Work given for later runs once after its delay, and not at all when its
// context goes first.
TEST(Clock, SteadyClockRunsLaterWorkOnceUnlessItsContextGoesFirst)
{
    QObject context;
    int runs = 0;
    const double start = Clock::steady().now();
    double ranAt = 0.0;
    Clock::steady().after(5ms, &context, [&] {
        ++runs;
        ranAt = Clock::steady().now();
    });
    auto gone = std::make_unique<QObject>();
    bool goneRan = false;
    Clock::steady().after(1ms, gone.get(), [&] { goneRan = true; });
    gone.reset();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return runs > 0; }));
    // Longer than a few more runs would take.
    testsupport::processEventsUntil([] { return false; }, 20ms);
    EXPECT_EQ(runs, 1);
    EXPECT_GE(ranAt - start, 0.005);
    EXPECT_FALSE(goneRan);
}

// A tick that destroys its own context (a guard that starts its next check
// anew, an owner that goes with its last step) ends the ticks there, whatever
// it answers.
TEST(Clock, ATickMayDestroyItsOwnContext)
{
    for (const bool answer : { false, true }) {
        SCOPED_TRACE(answer);
        auto context = std::make_unique<QObject>();
        int ticks = 0;
        Clock::steady().repeat(1ms, context.get(), [&] {
            ++ticks;
            context.reset();
            return answer;
        });
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !context; }));
        // Longer than a few more ticks would take.
        testsupport::processEventsUntil([] { return false; }, 20ms);
        EXPECT_EQ(ticks, 1);
    }
}

} // namespace
