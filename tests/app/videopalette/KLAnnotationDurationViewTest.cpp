/*
 * Types times into the two pickers of the annotation duration view, then checks the ranges the
 * annotations end up with and the times the pickers show. The fixture joins the view to the time
 * manager of a 45 s movie with two annotations before a test body runs. An edit goes from picker
 * to delegate to annotation, and a change to the first annotation comes back to the pickers.
 */
#include "app/inspectors/KLAnnotationDurationView.h"

#include "MovieTestSupport.h"

#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/ui/KLCustomTimePickerView.h"

#include <gtest/gtest.h>

namespace {

class DurationView : public testing::Test
{
protected:
    DurationView()
    {
        mMovie->manager().addTimelineObject(movietest::clipOf(0, 45));
        mMovie->manager().addTimelineObject(mFirst);
        mMovie->manager().addTimelineObject(mSecond);
        movietest::settle();
        mView.setTimeManager(mMovie->timeManager());
        mView.propertiesView();
    }

    // The edit takes two steps, the picker's own value and then the call that carries it to the
    // view. The delegate is used unchecked, so it must be set by then.
    void type(KLCustomTimePickerView &picker, double seconds) const
    {
        picker.setTime(seconds);
        picker.delegate()->setCurrentTime(seconds, picker);
    }

    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieAnnotation> mFirst = movietest::annotationOf(10, 10, 1);
    std::shared_ptr<KLMovieAnnotation> mSecond = movietest::annotationOf(30, 5, 2);
    KLAnnotationDurationView mView;
};

// Every timed panel, one tool's or the common one of several, follows one
// rule: the range stays within the movie and never runs backwards.
TEST_F(DurationView, TypedTimesFollowOneRuleInTheSingleAndTheCommonPanel)
{
    struct Case
    {
        bool common;
        bool start;
        double typed;
        double start0;
        double end0;
    };
    // From 10–20 s, a start typed past the end takes the 10 s length along: 40 would give 40–50,
    // cut to 40–45. A start of 60 is clamped to 45 and leaves an empty range.
    const Case cases[] = {
        { false, true, 15, 15, 20 },
        { false, true, 40, 40, 45 },
        { false, true, 60, 45, 45 },
        { false, false, 60, 10, 45 },
        { false, false, 5, 0, 5 },
        { true, true, 15, 15, 20 },
        { true, false, 60, 10, 45 },
        { true, false, 5, 0, 5 },
    };
    for (const Case &c : cases) {
        mFirst->setStartTime(10, 20);
        mSecond->setStartTime(30, 35);
        mView.setEditsAllTargets(c.common);
        mView.setAnnotations({ mFirst, mSecond });
        type(c.start ? mView.startTimeController() : mView.endTimeController(), c.typed);
        SCOPED_TRACE(testing::Message() << c.common << " " << c.start << " " << c.typed);
        EXPECT_NEAR(mFirst->start(), c.start0, 1e-6);
        EXPECT_NEAR(mFirst->end(), c.end0, 1e-6);
        // In the rows with a typed end of 60, type() put 60 into this picker, so reading 45 shows
        // that the clamped time is written back.
        EXPECT_NEAR(mView.endTimeController().currentTime(), c.end0, 1e-6) << "the pickers show the first's times";
        if (c.common) {
            // The second had 30–35, so a typed start of 15 that gives it 15–20, not 15–35, shows
            // that it takes over the first's resulting range.
            EXPECT_NEAR(mSecond->start(), c.start0, 1e-6) << "the common panel writes every target";
            EXPECT_NEAR(mSecond->end(), c.end0, 1e-6);
        } else {
            EXPECT_NEAR(mSecond->start(), 30, 1e-6) << "one tool's panel writes the first only";
        }
    }
}

TEST_F(DurationView, ThePickersFollowTheFirstTargetOrThePlayHead)
{
    mView.setAnnotations({ mFirst, mSecond });
    EXPECT_NEAR(mView.startTimeController().currentTime(), 10, 1e-6) << "at once";
    mFirst->setStartTime(12, 22);
    EXPECT_NEAR(mView.startTimeController().currentTime(), 12, 1e-6) << "a change made elsewhere";
    mSecond->setStartTime(1, 2);
    EXPECT_NEAR(mView.startTimeController().currentTime(), 12, 1e-6) << "the others' changes are not shown";

    mMovie->setMovieTime(40);
    mView.setAnnotations({});
    EXPECT_NEAR(mView.startTimeController().currentTime(), 40, 1e-6);
    // 40 + 10 = 50 lies past the movie's 45 s: the times shown without a target are not clamped.
    EXPECT_NEAR(mView.endTimeController().currentTime(), 50, 1e-6) << "the play head and 10 s after it";
    type(mView.startTimeController(), 3);
    EXPECT_NEAR(mFirst->start(), 12, 1e-6) << "without a target nothing changes";
}

} // namespace
