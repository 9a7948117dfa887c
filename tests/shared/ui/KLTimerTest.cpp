/*
 * Runs KLTimer on a test clock that is moved by hand, so that long pauses take no real time and
 * firing times can be compared exactly. TimedTimer joins one clock to one timer, whose callback
 * appends the clock's time to a list. The tests schedule, advance, pause and resume, then compare
 * that list or the timer's own elapsed and start times. The expected times are seconds counted
 * from 0, where a new clock starts.
 */
#include "shared/ui/KLTimer.h"

#include "TestClock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A timer on a test clock; the times at which it fired.
struct TimedTimer
{
    TestClock clock;
    QList<double> fired;
    // Declared last, so that it is destroyed before the clock it runs on and the list its callback
    // writes to.
    KLTimer timer { clock };

    void schedule(double interval, bool repeats, const QVariant &userInfo = {})
    {
        // The callback captures this, so the struct must not be moved or copied once it has
        // scheduled.
        timer.scheduleTimerWithTimeInterval(
            interval, [this] { fired.append(clock.now()); }, userInfo, repeats);
    }
};

} // namespace

TEST(KLTimer, PausesAndResumesKeepTheRemainingTime)
{
    // Steps: run for a time, then pause (p) or resume (r); the firing times.
    struct Step
    {
        // This time passes before the action: { 5s, 'r' } resumes after 5 more seconds.
        std::chrono::milliseconds run;
        // A blank means no action, so that the step only lets time pass.
        char action;
    };
    struct Case
    {
        const char *name;
        QList<Step> steps;
        QList<double> fired;
    };
    // In the case of a paused timer paused again, the second pause at 6 is ignored. The resume at
    // 7 still finds the 6 seconds that were left at 4, so it fires at 13.
    const Case cases[] = {
        { "no pause", { { 12s, ' ' } }, { 10 } },
        { "paused after 4, resumed at once", { { 4s, 'p' }, { 0s, 'r' }, { 10s, ' ' } }, { 10 } },
        // Paused for 5 seconds, the 6 remaining run after the resume.
        { "paused for a while", { { 4s, 'p' }, { 5s, 'r' }, { 10s, ' ' } }, { 15 } },
        // Paused twice: 4 s, then 3 s more; 3 s remain after the second resume.
        { "paused twice", { { 4s, 'p' }, { 1s, 'r' }, { 3s, 'p' }, { 2s, 'r' }, { 5s, ' ' } }, { 13 } },
        { "a pause of a paused timer counts nothing", { { 4s, 'p' }, { 2s, 'p' }, { 1s, 'r' }, { 10s, ' ' } }, { 13 } },
        { "a resume of a running timer changes nothing", { { 4s, 'r' }, { 10s, ' ' } }, { 10 } },
        { "never resumed", { { 4s, 'p' }, { 20s, ' ' } }, {} },
    };
    for (const Case &c : cases) {
        TimedTimer t;
        t.schedule(10, false);
        for (const Step &step : c.steps) {
            t.clock.advance(step.run);
            if (step.action == 'p')
                t.timer.pause();
            else if (step.action == 'r')
                t.timer.resume();
        }
        EXPECT_EQ(t.fired, c.fired) << c.name;
    }
}

TEST(KLTimer, ElapsedTimeAddsUpTheStretchesBeforePauses)
{
    TimedTimer t;
    t.schedule(10, false);
    t.clock.advance(4s);
    t.timer.pause();
    EXPECT_DOUBLE_EQ(t.timer.elapsedTime(), 4.0);
    t.clock.advance(10s);
    t.timer.resume();
    // The start time moves to the resume, at 4 + 10 = 14, but the elapsed time keeps the first 4
    // seconds and adds the 3 that follow, making 7. The 10 paused seconds count nowhere.
    EXPECT_DOUBLE_EQ(t.timer.startTime(), 14.0);
    t.clock.advance(3s);
    t.timer.pause();
    EXPECT_DOUBLE_EQ(t.timer.elapsedTime(), 7.0);
}

TEST(KLTimer, TheUserInfoGoesOnlyWithTheFirstStretch)
{
    TimedTimer t;
    t.schedule(10, false, QStringLiteral("end of recording"));
    EXPECT_EQ(t.timer.userInfo(), QVariant(QStringLiteral("end of recording")));
    t.clock.advance(2s);
    t.timer.pause();
    t.timer.resume();
    // A caller that needs the info beyond the first pause has to keep it elsewhere.
    EXPECT_FALSE(t.timer.userInfo().isValid());
}

TEST(KLTimer, ARepeatingTimerResumedRunsOutItsIntervalThenRepeatsInFull)
{
    TimedTimer t;
    t.schedule(10, true);
    t.clock.advance(14s); // fired at 10
    t.timer.pause();
    t.clock.advance(100s);
    t.timer.resume(); // at 114, 6 s of the interval left
    t.clock.advance(30s);
    // The rest of the interval ends at 114 + 6 = 120. From there the full 10 seconds apply again,
    // giving 130 and 140 before the clock stops at 144.
    EXPECT_EQ(t.fired, (QList<double> { 10, 120, 130, 140 }));
    // Pausing often never makes it fire faster than its interval.
    for (int i = 0; i < 20; ++i) {
        // A stretch of 9 seconds is shorter than the interval, so no two firings can follow each
        // other without a pause between them.
        t.clock.advance(9s);
        t.timer.pause();
        t.timer.resume();
    }
    for (qsizetype i = 1; i < t.fired.size(); ++i)
        EXPECT_GE(t.fired.at(i) - t.fired.at(i - 1), 10.0 - 1e-9) << i;
}

TEST(KLTimer, AnInvalidatedOrFiredTimerStaysStopped)
{
    TimedTimer invalidated;
    invalidated.schedule(10, false);
    invalidated.clock.advance(4s);
    invalidated.timer.invalidate();
    invalidated.timer.resume();
    invalidated.clock.advance(20s);
    EXPECT_TRUE(invalidated.fired.isEmpty());

    TimedTimer fired;
    fired.schedule(10, false);
    // The clock stops exactly at the interval, which is enough to fire, so the pause and resume
    // find nothing left to run.
    fired.clock.advance(10s);
    fired.timer.pause();
    fired.timer.resume();
    fired.clock.advance(20s);
    EXPECT_EQ(fired.fired, QList<double> { 10 });
}

TEST(KLTimer, ACallbackMayEndItsOwnTimer)
{
    TestClock clock;
    std::unique_ptr<KLTimer> timer;
    int calls = 0;
    // The callback resets the pointer that owns the timer while the timer is still calling it, so
    // KLTimer must not touch its own members once the callback has returned.
    timer = KLTimer::scheduledTimerWithTimeInterval(
        1, [&] {
            ++calls;
            timer.reset();
        },
        {}, true, clock);
    clock.advance(5s);
    // Events posted meanwhile get their turn before the count is read, so that a late second call
    // would show.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock.repeatCount(), 0);
}
