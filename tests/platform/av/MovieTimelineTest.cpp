#include "platform/av/MovieTimeline.h"

#include <gtest/gtest.h>

using platform::MovieTimeline;

namespace {

constexpr qint64 kSecond = 1'000'000'000;
// 25 frames a second: a frame lasts a whole number of nanoseconds.
constexpr qint64 kFrame = kSecond / 25;

// Frames every 25th of a second from `from` up to (not including) `to`, as
// a screen input hands them over: each noted, the first starting the movie.
void frames(MovieTimeline &timeline, qint64 from, qint64 to)
{
    for (qint64 at = from; at < to; at += kFrame) {
        timeline.start(at);
        timeline.note(at);
    }
}

} // namespace

TEST(MovieTimeline, APauseLeavesItsSpanOutOfEveryTrack)
{
    MovieTimeline timeline;
    EXPECT_EQ(timeline.movieTime(5 * kSecond), std::nullopt) << "nothing before the start";
    frames(timeline, 100 * kSecond, 102 * kSecond);
    EXPECT_EQ(timeline.state(), MovieTimeline::Recording);
    const qint64 lastBefore = timeline.latestTime();
    timeline.pause();
    EXPECT_EQ(timeline.state(), MovieTimeline::Paused);
    frames(timeline, lastBefore + kFrame, lastBefore + 10 * kSecond + kFrame);
    const qint64 lastDuring = timeline.latestTime();
    timeline.resume();
    EXPECT_EQ(timeline.state(), MovieTimeline::Resumed);

    EXPECT_EQ(timeline.movieTime(lastBefore), lastBefore - 100 * kSecond);
    EXPECT_EQ(timeline.movieTime(lastBefore + kSecond), std::nullopt) << "within the pause";
    // The first frame after the resume follows the last one before the pause.
    EXPECT_EQ(*timeline.movieTime(lastDuring + kFrame) - *timeline.movieTime(lastBefore), kFrame);
    EXPECT_EQ(timeline.pausedDuration(), lastDuring - lastBefore);

    // Sound a piece of which lies before the pause and the rest within it
    // keeps only what lies before; a piece across the resume keeps what follows it.
    const auto acrossPause = timeline.place(lastBefore - kSecond / 100, 960, 48000);
    ASSERT_TRUE(acrossPause);
    EXPECT_EQ(acrossPause->framesLeftOut, 0);
    EXPECT_EQ(acrossPause->framesKept, 480);
    EXPECT_EQ(acrossPause->movieTime, lastBefore - kSecond / 100 - 100 * kSecond);
    const auto acrossResume = timeline.place(lastDuring - kSecond / 100, 960, 48000);
    ASSERT_TRUE(acrossResume);
    EXPECT_EQ(acrossResume->framesLeftOut, 480);
    EXPECT_EQ(acrossResume->framesKept, 480);
    EXPECT_EQ(acrossResume->movieTime, *timeline.movieTime(lastDuring));
    EXPECT_EQ(timeline.place(lastBefore + kSecond, 480, 48000), std::nullopt) << "wholly within the pause";

    frames(timeline, lastDuring + kFrame, lastDuring + 3 * kSecond);
    const qint64 latest = timeline.latestTime();
    EXPECT_EQ(timeline.finish(), latest - 100 * kSecond - (lastDuring - lastBefore)) << "the session ends the pause before the latest time";
    EXPECT_EQ(timeline.state(), MovieTimeline::NotRecording);
}

TEST(MovieTimeline, TwoPausesAddUpAndAStopWhilePausedCountsTheOneUnderWay)
{
    MovieTimeline timeline;
    frames(timeline, 0, 2 * kSecond);
    timeline.pause();
    frames(timeline, 2 * kSecond, 7 * kSecond);
    timeline.resume();
    frames(timeline, 7 * kSecond, 9 * kSecond);
    timeline.pause();
    frames(timeline, 9 * kSecond, 12 * kSecond);
    timeline.resume();
    frames(timeline, 12 * kSecond, 13 * kSecond);
    const qint64 latest = timeline.latestTime();
    // 5 s and 3 s paused (a frame's time less each: the pauses run from the
    // last frame before them to the last within them).
    EXPECT_EQ(timeline.pausedDuration(), 8 * kSecond);
    EXPECT_EQ(*timeline.movieTime(12 * kSecond + 3 * kFrame), 12 * kSecond + 3 * kFrame - 8 * kSecond);

    MovieTimeline stoppedWhilePaused;
    frames(stoppedWhilePaused, 0, 2 * kSecond);
    stoppedWhilePaused.pause();
    const qint64 lastBefore = stoppedWhilePaused.latestTime();
    frames(stoppedWhilePaused, 2 * kSecond, 4 * kSecond);
    EXPECT_EQ(stoppedWhilePaused.finish(), lastBefore) << "the last frame before the pause ends it";
    EXPECT_EQ(timeline.finish(), latest - 8 * kSecond);
}

TEST(MovieTimeline, SoundBeforeTheStartIsLeftOutToTheFrame)
{
    MovieTimeline timeline;
    EXPECT_EQ(timeline.place(0, 480, 48000), std::nullopt) << "not started";
    timeline.start(kSecond);
    EXPECT_FALSE(timeline.start(2 * kSecond)) << "started once";
    const auto straddling = timeline.place(kSecond - kSecond / 200, 480, 48000);
    ASSERT_TRUE(straddling);
    EXPECT_EQ(straddling->framesLeftOut, 240);
    EXPECT_EQ(straddling->framesKept, 240);
    EXPECT_EQ(straddling->movieTime, 0);
    EXPECT_EQ(timeline.place(0, 480, 48000), std::nullopt) << "wholly before";
    EXPECT_EQ(timeline.place(kSecond, 0, 48000), std::nullopt);
}
