/*
 * Pins down how a timeline turns times into places and back, holds objects within its width, and
 * freezes its end time. The end time is derived from the movie's duration, and together with the
 * actual width it sets the scale, while the content width sets how far objects may reach. The
 * fixture feeds all three into a KLTimeline through a small time manager whose duration the tests
 * can change.
 */
#include "shared/timeline/KLTimeline.h"
#include "shared/timeline/KLTimelineTimeManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Movie : public KLTimelineTimeManager
{
public:
    explicit Movie(double duration) : mDuration(duration) {}
    double playerDuration() const override { return mDuration; }
    void setDuration(double duration) { mDuration = duration; }

private:
    double mDuration;
};

// A 10 s movie at an actual width of 800 points in a content width of 1000:
// the end time is 12.5 s.
class TimelineGeometry : public ::testing::Test
{
protected:
    TimelineGeometry()
    {
        mTimeline.setTimeManager(mMovie);
        mTimeline.setActualTimelineViewWidth(800);
        mTimeline.setTimelineContentViewWidth(1000);
    }

    // The timeline does not keep its time manager alive, so the fixture has to own it.
    std::shared_ptr<Movie> mMovie = std::make_shared<Movie>(10);
    KLTimeline mTimeline;
};

} // namespace

TEST_F(TimelineGeometry, TimesAndPlacesMapBothWaysUnclamped)
{
    EXPECT_DOUBLE_EQ(mTimeline.movieEndTime(), 12.5);
    const struct
    {
        double time;
        double x;
    } cases[] = { { 0, 12 }, { 10, 652 }, { 12.5, 812 }, { -0.1875, 0 }, { 5, 332 }, { 10.75, 700 } };
    // 800 points over 12.5 s make 64 points a second, after a margin of 12: 5 s lies at 12 + 5 ×
    // 64 = 332, and place 0 is -12 / 64 = -0.1875 s.
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(mTimeline.convertTime(c.time), c.x) << c.time;
        EXPECT_DOUBLE_EQ(mTimeline.convertPoint(c.x), c.time) << c.x;
    }
    EXPECT_DOUBLE_EQ(mTimeline.trackWidth(), 812);
    // The content width of 1000 with the 12-point margin on both sides.
    EXPECT_DOUBLE_EQ(mTimeline.timelineViewWidth(), 1024);
    EXPECT_EQ(mTimeline.timelineViewRect(), QRectF(12, 0, 1000, 0));
}

TEST_F(TimelineGeometry, PlacesAndRectanglesAreHeldToTheContentWidthNotTheActualOne)
{
    // The limits are 12 and 12 + 1000 = 1012; the actual width would already stop at 812.
    for (const auto &[x, fitted] : { std::pair { 5.0, 12.0 }, { 1100.0, 1012.0 }, { 500.0, 500.0 } })
        EXPECT_DOUBLE_EQ(mTimeline.fitPointToTimeline(x), fitted) << x;
    EXPECT_TRUE(mTimeline.rectFitsInTimeline(QRectF(12, 300, 1000, 40))) << "y and height do not count";
    EXPECT_FALSE(mTimeline.rectFitsInTimeline(QRectF(11.9, 0, 10, 0)));
    // Ends at 1013, one point too far.
    EXPECT_FALSE(mTimeline.rectFitsInTimeline(QRectF(1000, 0, 13, 0)));
}

TEST_F(TimelineGeometry, AnObjectThatSticksOutIsStretchedBackNeverShifted)
{
    // 3 s … 14 s ends after the end time but within the content width.
    EXPECT_EQ(mTimeline.fittedSpan({ 3, 14 }), std::nullopt);
    // No value means that nothing has to change, as above, where 14 s lies at 908, short of 1012.
    // Here only the start is cut to 0 and the end stays at 4.
    EXPECT_EQ(mTimeline.fittedSpan({ -1, 4 }), (KLTimelineSpan { 0, 4 }));
    // With both widths at 800 the limit falls to 812, which is the end time of 12.5 s.
    mTimeline.setTimelineContentViewWidth(800);
    EXPECT_EQ(mTimeline.fittedSpan({ -1, 20 }), (KLTimelineSpan { 0, 12.5 }));
    EXPECT_EQ(mTimeline.fittedSpan({ 2, 20 }), (KLTimelineSpan { 2, 12.5 }));
}

TEST_F(TimelineGeometry, AFrozenEndTimeKeepsUntilItIsLetGo)
{
    mTimeline.fixTimelineDuration();
    mMovie->setDuration(20);
    EXPECT_DOUBLE_EQ(mTimeline.movieEndTime(), 12.5);
    EXPECT_DOUBLE_EQ(mTimeline.convertTime(10), 652);
    mTimeline.setFixDuration(false);
    // Once released, the end time follows the new duration: 20 × 1.25 = 25.
    EXPECT_DOUBLE_EQ(mTimeline.movieEndTime(), 25);
}

// Before a movie is there or the widths are set, nothing divides by zero.
TEST(TimelineGeometryWithoutAMovie, EveryTimeSitsAtTheMarginAndEveryPlaceIsTimeZero)
{
    KLTimeline timeline;
    timeline.setActualTimelineViewWidth(800);
    EXPECT_DOUBLE_EQ(timeline.movieEndTime(), 0);
    EXPECT_DOUBLE_EQ(timeline.convertTime(5), 12);
    auto movie = std::make_shared<Movie>(10);
    timeline.setTimeManager(movie);
    timeline.setActualTimelineViewWidth(0);
    EXPECT_DOUBLE_EQ(timeline.convertPoint(300), 0);
    movie.reset();
    EXPECT_EQ(timeline.timeManager(), nullptr) << "the time manager is not kept alive";
}
