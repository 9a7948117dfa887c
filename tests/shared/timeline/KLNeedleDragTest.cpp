#include "shared/timeline/KLNeedleDrag.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/timeline/KLTimelineTimeManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class NeedleMovie : public KLTimelineTimeManager
{
public:
    double playerDuration() const override { return 10; }
};

} // namespace

// A 10 s movie at an actual width of 800 points in a content width of 1000:
// 64 points a second from the margin at 12, the content ending at 1012.
TEST(NeedleDrag, TheNeedleMovesByWholePointsWithinTheTimelineAndThePlayerWithinTheMovie)
{
    const auto movie = std::make_shared<NeedleMovie>();
    KLTimeline timeline;
    timeline.setTimeManager(movie);
    timeline.setActualTimelineViewWidth(800);
    timeline.setTimelineContentViewWidth(1000);
    const struct
    {
        double line;
        double pointer;
        std::optional<double> lineAfter;
        double time;
    } cases[] = {
        { 332, 332, std::nullopt, 0 },     // taken up where it is
        { 332, 332.4, std::nullopt, 0 },   // the same whole point
        { 332.3, 331.6, std::nullopt, 0 }, // both round to 332
        { 332, 396, 396, 6 },
        { 332, 332.5, 333, 321.0 / 64 }, // halves away from zero
        { 332, 5, 12, 0 },               // held at the timeline's start
        { 332, 800, 800, 10 },           // past the movie's end: its end
        { 332, 1500, 1012, 10 },         // past the content: held at its end
    };
    for (const auto &c : cases) {
        const std::optional<KLNeedleDrag::Step> step = KLNeedleDrag::step(timeline, c.line, c.pointer, movie->playerDuration());
        ASSERT_EQ(step.has_value(), c.lineAfter.has_value()) << c.line << " → " << c.pointer;
        if (!step)
            continue;
        EXPECT_EQ(step->lineX, *c.lineAfter) << c.pointer;
        EXPECT_DOUBLE_EQ(step->time, c.time) << c.pointer;
    }
}
