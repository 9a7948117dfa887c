/*
 * Checks the progress shown during a publish with a clock moved by hand: ticks read the shared
 * progress through a callback, while hiding waits for the real event loop.
 */
#include "app/topbar/KLTopBarProgress.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(KLTopBarProgress, StartsAtTenFollowsTheShareProgressUpwardOnlyThenEndsAtAHundredAndHides)
{
    testsupport::ManualClock clock;
    double shared = 0;
    QList<double> shown;
    KLTopBarProgress progress(
        clock, [&] { return shared; }, [&] { shown.append(progress.value()); });

    progress.show();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.value(), 10.0);
    shared = 40;
    clock.advance(999ms);
    EXPECT_EQ(progress.value(), 10.0) << "the timer fires once a second";
    clock.advance(1ms);
    EXPECT_EQ(progress.value(), 40.0);
    // After 40, the 25 is ignored as a step back, 140 is cut to 100, and the last 100 changes
    // nothing, so the three ticks add one entry to shown.
    for (const double p : { 25.0, 140.0, 100.0 }) {
        shared = p;
        clock.advance(1s);
    }
    EXPECT_EQ(shown, (QList<double> { 10.0, 40.0, 100.0 })) << "never back, nothing above 100";

    bool hidden = false;
    progress.hide([&] { hidden = true; });
    EXPECT_EQ(progress.value(), 100.0);
    EXPECT_TRUE(progress.isVisible()) << "hidden on the next pass of the event loop";
    EXPECT_FALSE(progress.isUpdating());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return hidden; }));
    EXPECT_FALSE(progress.isVisible());
    // Three seconds would be three ticks if the timer still ran.
    shared = 20;
    clock.advance(3s);
    EXPECT_EQ(shown.last(), 100.0) << "no tick after the end";
}

TEST(KLTopBarProgress, ShowingAgainReplacesTheTimerAndOutlivesAPendingHide)
{
    testsupport::ManualClock clock;
    double shared = 50;
    int asked = 0;
    KLTopBarProgress progress(clock, [&] { ++asked; return shared; }, {});
    progress.show();
    progress.show();
    clock.advance(1s);
    // Two timers would have asked twice in this second.
    EXPECT_EQ(asked, 1) << "one timer at a time";

    bool hidden = false;
    progress.hide([&] { hidden = true; });
    // Comes before the event loop has run, so the hide is still pending; showing again drops it
    // together with its callback.
    progress.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.value(), 10.0) << "a new publish starts at 10 again";
    clock.advance(1s);
    EXPECT_EQ(progress.value(), 50.0);
}
