// The count-down before a recording on a clock of the test's own.

#include "helper/recording/KLRecordCountDown.h"

#include "testsupport/ManualClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(KLRecordCountDown, EachDigitStaysAlmostASecondAndZeroStartsAtOnce)
{
    const struct
    {
        int count;
        QList<int> digits;
        int endsAfterMs;
    } cases[] = {
        { 3, { 3, 2, 1 }, 3150 },
        { 1, { 1 }, 1050 },
        { 0, {}, 0 },
        { -1, {}, 0 },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.count);
        testsupport::ManualClock clock;
        KLRecordCountDown countDown(clock);
        QList<int> shown;
        QList<int> shownAt;
        int elapsed = 0;
        bool ended = false;
        countDown.start(
            each.count, [&](int digit) { shown << digit, shownAt << qRound(clock.now() * 1000); }, [&] { ended = true; });
        // A count of 0 or less has to end within start(), so the loop isn't entered and elapsed
        // stays 0. The limit of 10 seconds keeps a count that never ends from hanging the test.
        while (!ended && elapsed < 10'000) {
            clock.advance(std::chrono::milliseconds(50));
            elapsed += 50;
        }
        EXPECT_TRUE(ended);
        // Each digit stays for 1050 ms, which is 21 steps of the clock, so three of them end at 3
        // × 1050 = 3150.
        EXPECT_EQ(elapsed, each.endsAfterMs);
        EXPECT_EQ(shown, each.digits);
        for (int i = 1; i < shownAt.size(); ++i)
            EXPECT_EQ(shownAt.at(i) - shownAt.at(i - 1), 1050);
        QCoreApplication::processEvents();
    }
}

TEST(KLRecordCountDown, AStoppedCountShowsNothingMoreAndNeverEnds)
{
    testsupport::ManualClock clock;
    KLRecordCountDown countDown(clock);
    QList<int> shown;
    bool ended = false;
    countDown.start(
        3, [&](int digit) { shown << digit; }, [&] { ended = true; });
    // The 2 appears at 1050 ms, so at 1100 it has just been shown. The 5 seconds after the stop
    // would cover both the 1 at 2100 and the end at 3150.
    clock.advance(std::chrono::milliseconds(1100));
    countDown.stop();
    clock.advance(std::chrono::milliseconds(5000));
    EXPECT_EQ(shown, (QList<int> { 3, 2 }));
    EXPECT_FALSE(ended);
}
