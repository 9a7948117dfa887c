/*
 * Pins down the time arithmetic of timeline objects: rounding to milliseconds, cuts and trims,
 * conversion between an object's own time and played time, and what a copy carries over. Tests of
 * a single object build it standalone and call it directly. Tests that need a parent, a timeline
 * trim or a key set up a TestMovie and go through its time manager. Expected values are worked out
 * by hand from small round numbers, so a failing row can be checked against the cuts and trims set
 * up just above it.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLPrimaryTimelineObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using movietest::TestMovie;

namespace {

// Start and end are relative to the object that will hold the cut. No parent identifier is set, so
// a test that needs one sets it itself.
std::shared_ptr<KLAddonTimelineObject> cutOf(double start, double end)
{
    auto cut = std::make_shared<KLAddonTimelineObject>(start, end, kKLCutObjectType);
    return cut;
}

// A primary object with two cuts, at relative 2 to 3 and 5 to 7.
std::shared_ptr<KLPrimaryTimelineObject> objectWithTwoCuts()
{
    auto object = std::make_shared<KLPrimaryTimelineObject>();
    object->setStart(0);
    object->setDuration(20);
    // The later cut goes in first, so the tests using this object also rely on addCut() putting
    // the list in order.
    object->addCut(cutOf(5, 7));
    object->addCut(cutOf(2, 3));
    return object;
}

// Takes an end, not a duration: 15 and 30 keep fifteen seconds of the timeline.
std::shared_ptr<KLMovieTimelineObject> timelineTrim(double start, double end)
{
    return std::make_shared<KLMovieTimelineObject>(start, end, kKLTrimObjectType);
}

} // namespace

TEST(KLTimelineTimes, TheMillisecondRuleRoundsHalvesAwayFromZero)
{
    // 2.0005 s is 2000.5 ms and goes up to 2001, while -0.0005 s is -0.5 ms and goes down to -1.
    // NaN has no millisecond and gives 0; values too large for qint64 stop at its limits instead
    // of overflowing.
    const struct
    {
        double seconds;
        qint64 milliseconds;
    } cases[] = {
        { 2.0005, 2001 },
        { -0.0005, -1 },
        { 2.0004, 2000 },
        { 0.9995, 1000 },
        { 0.9994, 999 },
        { 0.0, 0 },
        { 12.3456, 12346 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { 1e300, std::numeric_limits<qint64>::max() },
        { -1e300, std::numeric_limits<qint64>::min() },
    };
    for (const auto &sample : cases)
        EXPECT_EQ(KLMilliseconds(sample.seconds), sample.milliseconds) << sample.seconds;
}

// Start always announces itself, a duration only when it changes.
TEST(KLTimelineTimes, TimeSettersAnnounceTheirChanges)
{
    // The constructor takes start and end, so the duration is already 2.
    KLTimelineObject object(1.0, 3.0, kKLAnnotationObjectType);
    movietest::NotificationCounter counter({ kKLMovieTimeInfoUpdatedNotification });
    object.setStart(1.0);
    EXPECT_EQ(counter.count(kKLMovieTimeInfoUpdatedNotification), 1);
    // Neither call alters the duration: 2 is set again, and an end of 3 measured from start 1 is 2
    // once more. The count therefore stays at 1.
    object.setDuration(2.0);
    object.setEnd(3.0);
    EXPECT_EQ(counter.count(kKLMovieTimeInfoUpdatedNotification), 1);
    // NaN compares unequal even to itself, so the second identical call also counts as a change
    // and the count goes from 1 to 3.
    object.setDuration(std::numeric_limits<double>::quiet_NaN());
    object.setDuration(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(counter.count(kKLMovieTimeInfoUpdatedNotification), 3);
    EXPECT_EQ(counter.posted(kKLMovieTimeInfoUpdatedNotification).first().sender, &object);

    // The end lies before the start here. The start takes the first argument, the duration becomes
    // the distance of 2 between them, and the whole call posts a single notification.
    object.setStartTime(5, 3);
    EXPECT_EQ(object.start(), 5);
    EXPECT_EQ(object.duration(), 2);
    EXPECT_EQ(counter.count(kKLMovieTimeInfoUpdatedNotification), 4);
}

TEST(KLTimelineTimes, ContainmentEdges)
{
    KLMovieTimelineObject object(1.0, 2.0, 0);
    // Both edges belong to the object and the comparison is made in whole milliseconds: 2.0004
    // rounds to 2000, the end itself, while 2.0005 rounds to 2001 and falls outside.
    const struct
    {
        double time;
        bool contained;
    } originalTimeline[] = { { 2.0004, true }, { 2.0005, false }, { 0.9995, true }, { 0.9994, false }, { 1.5, true } };
    for (const auto &sample : originalTimeline)
        EXPECT_EQ(object.containsTimeInOriginalTimeline(sample.time), sample.contained) << sample.time;

    // Unlike the check above, contains() and the real timeline compare exact doubles, so a
    // microsecond past the end is already too much. With no time manager set, real times equal the
    // object's own.
    EXPECT_TRUE(object.contains(KLTimelineObject(1.0, 2.0, 0)));
    EXPECT_FALSE(object.contains(KLTimelineObject(1.0, 2.000001, 0)));
    EXPECT_EQ(object.realStartTime(), 1.0);
    EXPECT_EQ(object.realEndTime(), 2.0);
    EXPECT_TRUE(object.containsTimeInRealTimeline(1.0));
    EXPECT_TRUE(object.containsTimeInRealTimeline(2.0));
    EXPECT_FALSE(object.containsTimeInRealTimeline(2.0000001));
}

TEST(KLTimelineTimes, ACopyIsUnplacedAndUnselected)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    KLMovieTimelineObject mark(2, 5, kKLMarkedRangeObjectType);
    mark.setTrackIndex(3);
    mark.setSelectionState(true);
    mark.setTimeManager(movie->timeManager());
    // The copy is made through the base interface yet keeps its derived class, as the cast below
    // confirms. Span and time manager carry over; track and selection do not.
    const std::shared_ptr<KLTimelineObject> copy = mark.copy();
    EXPECT_EQ(copy->trackIndex(), -1);
    EXPECT_FALSE(copy->selectionState());
    EXPECT_EQ(copy->timeManager(), movie->timeManager());
    EXPECT_EQ(copy->start(), 2);
    EXPECT_EQ(copy->duration(), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLMovieTimelineObject>(copy));

    const std::shared_ptr<KLMovieAnnotation> annotation = movietest::annotationOf(0, 4, 3);
    // An annotation's copy falls back to track 0, not to the -1 of the marked range above,
    // although its source was on track 3.
    EXPECT_EQ(annotation->copy()->trackIndex(), 0);
}

TEST(KLTimelineTimes, PlayTimeWithTwoCuts)
{
    const std::shared_ptr<KLPrimaryTimelineObject> object = objectWithTwoCuts();
    // A cut is taken off only once the time is past its end. At 8 both are gone, 8 - 1 - 2 = 5; at
    // 7, the very end of the second, only the first counts and the result is 6. Within a cut, as
    // at 2.5, the time is left as it is.
    const struct
    {
        double relative;
        double played;
    } toPlay[] = { { 4, 3 }, { 8, 5 }, { 7, 6 }, { 2.5, 2.5 }, { 3.0, 3.0 } };
    for (const auto &sample : toPlay)
        EXPECT_DOUBLE_EQ(object->toPlayTime(sample.relative), sample.played) << sample.relative;
    // Played 3 matches both relative 3 and relative 4, because the cut from 2 to 3 takes no played
    // time. The earlier is expected, and likewise 6 gives 7 and not 9. Past both cuts the answer
    // is unique: 6.5 + 3 = 9.5.
    const struct
    {
        double played;
        double relative;
    } fromPlay[] = { { 3, 3 }, { 4, 5 }, { 6.5, 9.5 }, { 6, 7 } };
    for (const auto &sample : fromPlay)
        EXPECT_DOUBLE_EQ(object->fromPlayTime(sample.played), sample.relative) << sample.played;
}

// The list runs by start; among starts within a millisecond the longer
// first; equal cuts keep the order they were added in (no comparison that
// sorting could trip over).
TEST(KLTimelineTimes, CutsOfNearEqualStartsKeepAFixedOrder)
{
    KLPrimaryTimelineObject object;
    const auto shorter = cutOf(1.0, 2.0);
    // Starts 0.4 ms after the shorter cut, which counts as the same start, so its length of 2
    // against 1 puts it ahead.
    const auto longer = cutOf(1.0004, 3.0004);
    const auto later = cutOf(4.0, 5.0);
    const auto first = cutOf(0.5, 0.7);
    for (const auto &cut : { shorter, later, longer, first })
        object.addCut(cut);
    EXPECT_EQ(object.cuts(), (KLCutList { first, longer, shorter, later }));

    KLPrimaryTimelineObject same;
    const auto a = cutOf(2.0, 3.0);
    const auto b = cutOf(2.0, 3.0);
    // Its start differs by 0.2 ms and its length is the same, so only the order of adding
    // separates it from the other two.
    const auto c = cutOf(2.0002, 3.0002);
    for (const auto &cut : { a, b, c })
        same.addCut(cut);
    EXPECT_EQ(same.cuts(), (KLCutList { a, b, c }));

    // Starts a millisecond apart step by step: each is within one of the next.
    KLPrimaryTimelineObject chain;
    // Being near is not transitive: cuts 0 and 1 start 0.6 ms apart, but 0 and 2 start 1.2 ms
    // apart. A plain comparison with a tolerance would break the strict weak ordering that
    // std::sort requires. Lengths cycle through 0.5, 0.4 and 0.3 so that the longer-first rule
    // comes into play as well.
    QList<std::shared_ptr<KLAddonTimelineObject>> added;
    for (int index = 0; index < 40; ++index) {
        added.append(cutOf(index * 0.0006, index * 0.0006 + 0.5 - (index % 3) * 0.1));
        chain.addCut(added.last());
    }
    const KLCutList sorted = chain.cuts();
    ASSERT_EQ(sorted.size(), 40);
    // Neighbours may stand out of order by less than a millisecond, hence the tolerance in place
    // of a strict check.
    for (qsizetype index = 1; index < sorted.size(); ++index)
        EXPECT_LT(sorted.at(index - 1)->start(), sorted.at(index)->start() + 0.001) << index;
}

TEST(KLTimelineTimes, EffectiveRangesAgainstTheTimelineTrim)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    // The trim keeps 15 to 30, which becomes 0 to 15. An object from 10 to 20 loses its first five
    // seconds and starts at 0; one from 20 to 40 starts at 5 and ends with the trim after ten.
    // Objects wholly outside get a start beyond that range, -25 or 55. The one before the trim
    // keeps its duration, the one after it has none.
    const struct
    {
        const char *kind;
        double start;
        double end;
        bool trimmed;
        double realStart;
        double realDuration;
    } cases[] = {
        { "A", 10, 20, false, 10, 10 },
        { "C", 10, 20, true, 0, 5 },
        { "D2", 20, 40, true, 5, 10 },
        { "B", 0, 10, true, -25, 10 },
        { "D1", 35, 40, true, 55, 0 },
        { "D3", 16, 25, true, 1, 9 },
    };
    for (const auto &sample : cases) {
        // The movie is shared by all rows, so each sets its own trim; null removes the one left by
        // the row before.
        movie->manager().setTimelineTrim(sample.trimmed ? timelineTrim(15, 30) : nullptr);
        KLPrimaryTimelineObject object;
        object.setTimeManager(movie->timeManager());
        object.setStart(sample.start);
        object.setDuration(sample.end - sample.start);
        EXPECT_DOUBLE_EQ(object.realStartTime(), sample.realStart) << sample.kind;
        EXPECT_DOUBLE_EQ(object.realDuration(), sample.realDuration) << sample.kind;
    }
}

TEST(KLTimelineTimes, EffectiveCutsAndRealDurationWithinTheTrim)
{
    KLPrimaryTimelineObject object;
    object.setTimelineObjectId(QStringLiteral("P"));
    object.setStart(0);
    object.setDuration(10);
    const auto straddling = cutOf(1, 3);
    straddling->setParentTimelineObjectId(QStringLiteral("P"));
    const auto inside = cutOf(4, 6);
    const auto withinInside = cutOf(4.5, 5.5);
    for (const auto &cut : { straddling, inside, withinInside })
        object.addCut(cut);
    EXPECT_DOUBLE_EQ(object.realDuration(), 10 - 2 - 2) << "a cut within another counts once";

    object.setTrim(std::make_shared<KLAddonTimelineObject>(2, 8, kKLCutObjectType));
    ASSERT_EQ(object.trim()->type(), kKLTrimObjectType) << "the stored trim is a trim whatever it was given as";
    // With the trim at 2 to 8, the cut from 1 to 3 shows only its part from 2 to 3. That part is a
    // new object carrying the type and parent, so the stored cut stays untouched. The cut from 4
    // to 6 fits whole and is handed out itself, and the one inside it disappears.
    const KLCutList effective = object.effectiveCuts();
    ASSERT_EQ(effective.size(), 2);
    EXPECT_EQ(effective.at(0)->start(), 2);
    EXPECT_EQ(effective.at(0)->end(), 3);
    EXPECT_EQ(effective.at(0)->type(), kKLCutObjectType);
    EXPECT_EQ(effective.at(0)->parentTimelineObjectId(), QStringLiteral("P"));
    EXPECT_NE(effective.at(0), straddling);
    EXPECT_EQ(effective.at(1), inside);
    EXPECT_DOUBLE_EQ(object.realDuration(), 6 - 1 - 2);

    object.addCut(cutOf(0, 10));
    EXPECT_EQ(object.realDuration(), 0) << "never negative";
}

TEST(KLTimelineTimes, TheTrimIsAFreshCopyAndGrowsWithCutsAfterIt)
{
    KLPrimaryTimelineObject object;
    object.setStart(0);
    object.setDuration(20);
    const auto given = std::make_shared<KLAddonTimelineObject>(2, 8, kKLTrimObjectType);
    object.setTrim(given);
    // Changing the object that was passed in must not reach the stored trim.
    given->setStart(5);
    EXPECT_EQ(object.trim()->start(), 2);
    EXPECT_NE(object.trim(), given);

    // The cut begins exactly where the trim ends. Adding it moves the trim's end from 8 to 9.5,
    // and removing it again does not move the end back.
    const auto afterTrim = cutOf(8, 9.5);
    object.addCut(afterTrim);
    object.removeCut(afterTrim);
    EXPECT_DOUBLE_EQ(object.trim()->end(), 9.5);
    EXPECT_TRUE(object.cuts().isEmpty());
}

TEST(KLTimelineTimes, AKeyedCopyFollowsItsSource)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieAnnotation> source = movietest::annotationOf(10, 10, 1);
    movie->manager().addTimelineObject(source);
    source->addCut(cutOf(2, 3));
    source->setTrim(std::make_shared<KLAddonTimelineObject>(1, 9, kKLTrimObjectType));

    // The copy is tied to its source by key and answers with the source's cuts and trim, but its
    // drawn annotation is a separate object.
    const auto copy = source->copyAs<KLMovieAnnotation>();
    EXPECT_EQ(copy->keyTimelineObjectId(), source->timelineObjectId());
    EXPECT_EQ(copy->realStartTime(), source->realStartTime());
    EXPECT_EQ(copy->realDuration(), source->realDuration());
    EXPECT_NE(copy->annotation(), source->annotation());
    copy->addCut(cutOf(4, 5));
    EXPECT_EQ(source->cuts().size(), 1) << "a keyed object's cut edits are ignored";

    // Without the key the copy answers from its own state, which shows what was really copied.
    copy->setKeyTimelineObjectId({});
    EXPECT_TRUE(copy->cuts().isEmpty());
    EXPECT_FALSE(copy->trim()) << "the source had an identifier, so the copy's trim was not taken";
    EXPECT_EQ(copy->timelineObjectCuts().size(), 1);
}

TEST(KLTimelineTimes, AnimationsGoBeforeThoseStartingWithThem)
{
    KLPrimaryTimelineObject object;
    auto at = [](double start) {
        auto animation = std::make_shared<KLMovieZoomAnimation>();
        animation->setStart(start);
        return animation;
    };
    const auto one = at(1);
    const auto three = at(3);
    // Same start as the one before it, added later, and expected first. Cuts with equal starts do
    // the opposite and keep the order of adding.
    const auto newThree = at(3);
    for (const auto &animation : { one, three, newThree })
        object.addTimelineAnimationObject(animation);
    EXPECT_EQ(object.timelineAnimationObjects(), (KLAnimationList { one, newThree, three }));
}

TEST(KLTimelineTimes, AttachedObjectsConvertThroughTheirParent)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieClip> clip = movietest::clipOf(10, 20, 2);
    movie->manager().addTimelineObject(clip);
    const auto cut = cutOf(2, 3);
    cut->setParentTimelineObjectId(clip->timelineObjectId());
    movie->manager().addTimelineObject(cut);

    KLAddonTimelineObject attached(5, 6, kKLCutObjectType);
    attached.setTimeManager(movie->timeManager());
    EXPECT_EQ(attached.trackIndex(), 0) << "no parent yet";
    // Once a parent is set its track is reported, so this 7 does not show.
    attached.setTrackIndex(7);
    attached.setParentTimelineObjectId(clip->timelineObjectId());
    EXPECT_EQ(attached.trackIndex(), 2);
    // The clip starts at 10 and its cut from 2 to 3 lies before relative 5, so 10 + 5 - 1 = 14.
    EXPECT_DOUBLE_EQ(attached.toPlayTime(5), 14);
    EXPECT_DOUBLE_EQ(attached.fromPlayTime(14), 5);

    // Taken before the timeline trim is set: the trim shifts the real start and end by 4 alike,
    // which leaves the length unchanged.
    const double realDuration = attached.realDuration();
    movie->manager().setTimelineTrim(timelineTrim(4, 100));
    EXPECT_DOUBLE_EQ(attached.realStartTime(), 14 - 4);
    EXPECT_DOUBLE_EQ(attached.realEndTime(), 15 - 4);
    EXPECT_DOUBLE_EQ(attached.realDuration(), realDuration);
}

TEST(KLTimelineTimes, AZoomMayNotOverlapAnotherOfItsClip)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieClip> clip = movietest::clipOf(0, 20);
    movie->manager().addTimelineObject(clip);
    auto zoomOf = [&](double start, double end) {
        auto zoom = std::make_shared<KLMovieZoomAnimation>();
        zoom->setTimeManager(movie->timeManager());
        zoom->setParentTimelineObjectId(clip->timelineObjectId());
        zoom->setStart(start);
        zoom->setEnd(end);
        return zoom;
    };
    const auto lone = zoomOf(2, 4);
    movie->manager().addTimelineObject(lone);
    // The clip ends at 20, yet 15 to 30 passes. The clip's end counts only once the clip has a
    // second animation, as the last check below shows.
    EXPECT_TRUE(lone->validateForStartTime(15, 30)) << "with no other animation any span goes";
    const auto moving = zoomOf(10, 12);
    movie->manager().addTimelineObject(moving);
    EXPECT_FALSE(moving->validateForStartTime(3, 5)) << "overlaps";
    // An overlap of one millisecond with the zoom from 2 to 4 is enough to refuse the span.
    EXPECT_FALSE(moving->validateForStartTime(3.999, 6));
    EXPECT_TRUE(moving->validateForStartTime(4, 6)) << "touches";
    EXPECT_FALSE(moving->validateForStartTime(18, 21)) << "ends after the clip";
}

TEST(KLTimelineTimes, CopiesOfAttachedObjects)
{
    KLVolumeLevelObject level;
    level.setParentTimelineObjectId(QStringLiteral("A"));
    level.setVolume(0.25f);
    level.setFadeInDuration(0.5);
    level.setFadeOutDuration(1.5);
    level.setChildIndex(1);
    level.setStart(1);
    level.setDuration(2);
    const auto copy = level.copyAs<KLVolumeLevelObject>();
    EXPECT_EQ(copy->volume(), 0.25f);
    EXPECT_EQ(copy->fadeInDuration(), 0.5);
    EXPECT_EQ(copy->fadeOutDuration(), 1.5);
    EXPECT_EQ(copy->childIndex(), 1);
    EXPECT_EQ(copy->parentTimelineObjectId(), QStringLiteral("A"));
    EXPECT_EQ(copy->type(), kKLVolumeLevelObjectType);

    KLMovieTransitionObject end;
    end.setParentTimelineObjectId(QStringLiteral("C"));
    end.setInstructionID(QStringLiteral("I"));
    end.setAlignmentType(KLMovieTransitionObject::kEndAlignment);
    end.setDuration(2);
    // A transition's copy keeps only its parent and duration. Instruction, alignment and type come
    // back as empty, begin and 0, so code that copies an end has to set them again.
    const auto endCopy = end.copyAs<KLMovieTransitionObject>();
    EXPECT_EQ(endCopy->parentTimelineObjectId(), QStringLiteral("C"));
    EXPECT_EQ(endCopy->duration(), 2);
    EXPECT_TRUE(endCopy->instructionID().isEmpty());
    EXPECT_EQ(endCopy->alignmentType(), KLMovieTransitionObject::kBeginAlignment);
    EXPECT_EQ(endCopy->type(), 0u);
}
