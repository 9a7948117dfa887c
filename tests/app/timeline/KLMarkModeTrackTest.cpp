// The mark-mode track over a real model: a clip of 60 s on track 0 with its
// sound and a volume level, the timeline's geometry set by hand.
#include "MovieTestSupport.h"

#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/timeline/markmode/KLMarkModeTrackController.h"
#include "app/timeline/markmode/KLMarkedRangeExport.h"
#include "app/timeline/markmode/KLMovieDummyCell.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/timeline/KLTimelineTimeManager.h"
#include "shared/undo/KLUndoManager.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The length is fixed and does not follow the model. Positions on the timeline therefore keep
// their scale even after a test has cut the movie shorter.
class Length : public KLTimelineTimeManager
{
public:
    double playerDuration() const override { return 60; }
};

// Closes the program-modal alert that comes up next, keeping its name and text.
class AlertCloser
{
public:
    // Must be created before the call that raises the alert, because a modal alert holds up the
    // test until it is closed. The name stays empty if no alert came, which a test can check.
    AlertCloser()
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Name and text are copied before done(), as the box may not outlive its closing.
            name = box->objectName();
            text = box->text();
            box->done(0);
        });
        // An interval of 0 fires whenever the event loop has nothing else to do, including the
        // loop a modal box runs, and it repeats until a box is found.
        mTimer.start(0);
    }
    QString name;
    QString text;

private:
    QTimer mTimer;
};

class MarkModeTrack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the sound is made from the clip and the level from the sound.
        mClip = movietest::clipOf(0, 60);
        mMovie->manager().addTimelineObject(mClip);
        mAudio = movietest::audioOf(*mClip, 0, 60);
        mMovie->manager().addTimelineObject(mAudio);
        mLevel = movietest::levelFor(*mAudio, 20, 30, 0.5f);
        mMovie->manager().addTimelineObject(mLevel);
        movietest::settle();
        // Building the movie must not count as undoable work, since the tests read canUndo() as
        // the sign that their own action changed something. settle() comes first so that pending
        // work is done before the stack is emptied.
        mMovie->undo().removeAllActions();
        mContainer.setMovie(mMovie);
        mContainer.setUndoManager(mMovie->undoManager());
        mTimeline.setTimeManager(mLength);
        // Needs the time manager set above, because the width is worked out from the movie's end.
        // The view below then takes its size from that width.
        setLeastRange(5);
        mView.resize(int(mTimeline.timelineViewWidth()), 120);
        mView.setTracks(KLTimelineTrackLayout::layout({ { 0, 1, true } }, false, false));
        mTrack = std::make_unique<KLMarkModeTrackController>(mMovie, mTimeline, &mView);
        mTrack->setTimelineObjectContainer(&mContainer);
    }

    // The timeline's width such that the time of x = 50 is `seconds`.
    void setLeastRange(double seconds)
    {
        // Seconds and width are inversely related. With a movie end of 60, 5 seconds give 12 times
        // the distance from the margin to x = 50, and 2 seconds give 30 times that distance, a
        // timeline zoomed in further.
        const double width = (50 - KLTimeline::kTimelineContentMargin) * mTimeline.movieEndTime() / seconds;
        mTimeline.setActualTimelineViewWidth(width);
        mTimeline.setTimelineContentViewWidth(width);
    }

    // Needs a loaded session that still has its range: the pointer is null once a range has been
    // dropped.
    KLTimeLineMarkObject &range() const { return *mTrack->markedTimeRangeObject(); }
    std::pair<double, double> shown() const { return { range().start(), range().end() }; }
    QString model() const { return movietest::dumpModel(mMovie->manager()); }

    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieClip> mClip;
    std::shared_ptr<KLAudioTrack> mAudio;
    std::shared_ptr<KLVolumeLevelObject> mLevel;
    KLTimelineObjectContainer mContainer;
    std::shared_ptr<Length> mLength = std::make_shared<Length>();
    KLTimeline mTimeline;
    KLTimelineTracksView mView;
    // Declared last, so the controller is destroyed before the movie, timeline and view it was
    // given.
    std::unique_ptr<KLMarkModeTrackController> mTrack;
};

} // namespace

TEST_F(MarkModeTrack, ANewRangeRunsTenSecondsFromThePlayHeadPushedBackNearTheEnd)
{
    struct Case
    {
        double playHead;
        double leastRange;
        double start;
        double end;
    };
    // From 4 the range simply runs to 14. From 58 it would reach 68, so the end stops at 60; the 2
    // seconds left are less than the least range of 5, so the start moves back to 55. It is not
    // moved back far enough for the full ten seconds. A play head at 60 ends up with the same
    // range.
    for (const Case &c : { Case { 4, 2, 4, 14 }, Case { 58, 5, 55, 60 }, Case { 0, 5, 0, 10 }, Case { 60, 5, 55, 60 } }) {
        SCOPED_TRACE(c.playHead);
        // The scale and the play head are set before the controller is made and the session
        // loaded, since the new range depends on both.
        setLeastRange(c.leastRange);
        mMovie->setMovieTime(c.playHead);
        mTrack = std::make_unique<KLMarkModeTrackController>(mMovie, mTimeline, &mView);
        mTrack->loadSession(kKLMarkModeCut, nullptr, nullptr);
        EXPECT_NEAR(range().start(), c.start, 1e-6);
        EXPECT_NEAR(range().end(), c.end, 1e-6);
        const QRectF cell = mTrack->rangeCell()->frame();
        EXPECT_NEAR(cell.left(), mTimeline.convertTime(c.start), 1e-6);
        EXPECT_NEAR(cell.right(), mTimeline.convertTime(c.end), 1e-6);
        const QRectF track = mView.frameOfTrack(mView.tracks().at(1));
        EXPECT_DOUBLE_EQ(cell.top(), track.top() + 4) << "4 points inside its track";
        EXPECT_DOUBLE_EQ(cell.bottom(), track.bottom() - 4);
    }
}

TEST_F(MarkModeTrack, DeleteCutsTheRangeOutUnlessTooLittleOfTheMovieWouldBeLeft)
{
    struct Case
    {
        double start;
        double end;
        bool refused;
        double length;
    };
    const QString before = model();
    // The rest of the movie decides: 60 - 59.97 leaves 0.03 s and is refused, 60 - 59.966 leaves
    // 0.034 s and is cut. The limit lies between the two.
    for (const Case &c : { Case { 10, 20, false, 50 }, Case { 0, 59.97, true, 60 }, Case { 0, 59.966, false, 0.034 },
                           Case { 0, 60, true, 60 } }) {
        SCOPED_TRACE(c.end);
        mTrack = std::make_unique<KLMarkModeTrackController>(mMovie, mTimeline, &mView);
        mTrack->setTimelineObjectContainer(&mContainer);
        // A plain object only lends its times to the range. An object of the movie, such as a
        // volume level, would be deleted itself.
        auto ready = std::make_shared<KLTimelineObject>(c.start, c.end, 0);
        ready->setTrackIndex(0);
        mTrack->loadSession(kKLMarkModeCut, ready, nullptr);
        movietest::NotificationCounter ended({ kKLMarkModeSessionEndTriggerNotification });
        AlertCloser alert;
        EXPECT_TRUE(mTrack->handleKeyDown(51));
        movietest::settle();
        EXPECT_EQ(alert.name == QStringLiteral("KLEntireMovieCutAlert"), c.refused);
        EXPECT_EQ(ended.count(kKLMarkModeSessionEndTriggerNotification), 1) << "mark mode ends either way";
        EXPECT_NEAR(mMovie->manager().queries().playerDuration(), c.length, 1e-3);
        EXPECT_EQ(mMovie->undo().canUndo(), !c.refused);
        // A refused cut leaves nothing to undo. After an accepted one the undo also restores the
        // full 60 s that the next case starts from.
        if (mMovie->undo().canUndo()) {
            mMovie->undo().undo();
            movietest::settle();
        }
        EXPECT_EQ(model(), before) << "undo brings the movie back";
    }
}

TEST_F(MarkModeTrack, ARangeTakenFromAVolumeLevelTakesTheLevelAwayInsteadOfCutting)
{
    const QString before = model();
    // The session is given the level itself, so the marked object is the same pointer and deleting
    // acts on it.
    mTrack->loadSession(kKLMarkModeCut, mLevel, nullptr);
    EXPECT_EQ(mTrack->markedTimelineObject(), mLevel);
    EXPECT_NEAR(range().start(), mLevel->realStartTime(), 1e-9);
    EXPECT_NEAR(range().end(), mLevel->realEndTime(), 1e-9);
    mTrack->deleteSelectedTimelineObjects();
    movietest::settle();
    EXPECT_TRUE(mAudio->volumeLevels().isEmpty());
    EXPECT_DOUBLE_EQ(mMovie->manager().queries().playerDuration(), 60) << "nothing is cut";
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(model(), before);
}

TEST_F(MarkModeTrack, EscapeLeavesWithoutAChangeOrAnUndoStep)
{
    const QString before = model();
    mTrack->loadSession(kKLMarkModeCut, nullptr, nullptr);
    QRectF frame = mTrack->rangeCell()->frame();
    const QRectF from = frame;
    frame.setRight(frame.right() + 40);
    // Widens the range first, so that Escape has a changed session to give up and not an untouched
    // one.
    mTrack->timelineCellDidUpdateFrame(frame, from);
    movietest::NotificationCounter ended({ kKLMarkModeSessionEndTriggerNotification });
    EXPECT_TRUE(mTrack->handleKeyDown(53));
    EXPECT_EQ(ended.count(kKLMarkModeSessionEndTriggerNotification), 1);
    // The return value tells whether the track used the key; false leaves it to others.
    EXPECT_FALSE(mTrack->handleKeyDown(49)) << "Space goes on to the player";
    // Runs pending work before the checks, so that a change made late would still be seen.
    movietest::settle();
    EXPECT_FALSE(mMovie->undo().canUndo());
    EXPECT_EQ(model(), before);
}

TEST_F(MarkModeTrack, DraggingASideShowsThatSideInThePlayerAndTheRangeEndsAtTheMoviesEnd)
{
    mMovie->setMovieTime(20);
    mTrack->loadSession(kKLMarkModeCut, nullptr, nullptr);
    const QRectF start = mTrack->rangeCell()->frame();
    QRectF left = start;
    left.setLeft(mTimeline.convertTime(15));
    // The new frame comes first and the old one second. The side that differs between them is the
    // one the player jumps to: the range 20 to 30 becomes 15 to 30, and the player goes to 15.
    mTrack->timelineCellDidUpdateFrame(left, start);
    EXPECT_NEAR(mMovie->currentTime(), 15, 1e-6);
    EXPECT_NEAR(range().start(), 15, 1e-6);
    QRectF right = left;
    right.setRight(mTimeline.convertTime(33));
    // The old frame passed here is the one from the previous drag. Passing the first frame again
    // would make both sides look moved.
    mTrack->timelineCellDidUpdateFrame(right, left);
    EXPECT_NEAR(mMovie->currentTime(), 33, 1e-6) << "only the right side moved";
    EXPECT_NEAR(range().end(), 33, 1e-6);

    // A panel sets the end past the movie's end.
    range().setEnd(75);
    // The end is held at 60 and the start stays at 15, so the range gets shorter and is not
    // shifted as a whole.
    EXPECT_NEAR(range().end(), 60, 1e-9);
    EXPECT_NEAR(range().start(), 15, 1e-9);
    EXPECT_NEAR(mTrack->rangeCell()->frame().right(), mTimeline.convertTime(60), 1e-6);
    EXPECT_NEAR(mTrack->horizontalLimits().second, mTimeline.convertTime(60), 1e-6);
}

TEST_F(MarkModeTrack, EveryChangeIsAnnouncedWithTheClipsUnderTheRange)
{
    movietest::NotificationCounter announced({ kKLMarkModeSessionMarkAreaUpdateNotification });
    mTrack->loadSession(kKLMarkModeCut, nullptr, nullptr);
    ASSERT_GE(announced.count(kKLMarkModeSessionMarkAreaUpdateNotification), 1);
    const platform::Notification first = announced.posted(kKLMarkModeSessionMarkAreaUpdateNotification).last();
    EXPECT_EQ(first.sender, mTrack->markedTimeRangeObject().get());
    // The list holds the clip alone. The sound under the same range is left out of it and is asked
    // for through markedAudioClipObjects().
    const KLTimelineObjectList covered = first.userInfo.value(kKLMarkModeSessionMarkSourceObjects).value<KLTimelineObjectList>();
    ASSERT_EQ(covered.size(), 1);
    EXPECT_EQ(covered.first(), mClip);
    EXPECT_EQ(first.userInfo.value(kKLMarkModeSessionActionMode).toString(), QStringLiteral("Cut"));
    EXPECT_EQ(mTrack->markedAudioClipObjects(), KLAudioTrackList { mAudio });

    // Drops the notifications of loading, so that the next count belongs to the one change below.
    announced.clear();
    // Start and end are changed together and announced once, so listeners do not see a
    // half-changed range.
    range().setStartTime(2, 4);
    EXPECT_EQ(announced.count(kKLMarkModeSessionMarkAreaUpdateNotification), 1);
    mTrack->removePendingSession();
    const platform::Notification gone = announced.posted(kKLMarkModeSessionMarkAreaUpdateNotification).last();
    // A null sender with empty user info is how listeners learn that there is no range any more.
    EXPECT_EQ(gone.sender, nullptr);
    EXPECT_TRUE(gone.userInfo.isEmpty());
}

TEST_F(MarkModeTrack, ATrimClickMovesTheNearerSideAndDeleteTrimsTheMovieToTheRange)
{
    auto ready = std::make_shared<KLTimelineObject>(10, 20, 0);
    mTrack->loadSession(kKLMarkModeTrim, ready, nullptr);
    EXPECT_TRUE(mTrack->rangeCell()->selectionState()) << "a trim range always shows selected";
    EXPECT_EQ(mTrack->contextMenuForEvent(), nullptr) << "no context menu in trim mode";
    struct Case
    {
        double at;
        std::pair<double, double> range;
    };
    // The cases build on each other, starting from 10 to 20. A click at 15 is equally far from
    // both sides and moves the start; 19 is 1 from the end and 4 from the start, so the end moves.
    // 25 moves the end out again, and 5 is 10 from the start but 20 from the end, so the start
    // moves. The order of the cases must be kept.
    for (const Case &c : { Case { 15, { 15, 20 } }, Case { 19, { 15, 19 } }, Case { 25, { 15, 25 } }, Case { 5, { 5, 25 } } }) {
        SCOPED_TRACE(c.at);
        mTrack->handleMouseDownOnEmptyArea(mTimeline.convertTime(c.at));
        EXPECT_NEAR(shown().first, c.range.first, 1e-6);
        EXPECT_NEAR(shown().second, c.range.second, 1e-6);
    }
    // In trim mode the same call keeps the range and removes the rest: 5 to 25 leaves 20 seconds.
    mTrack->deleteSelectedTimelineObjects();
    movietest::settle();
    EXPECT_NEAR(mMovie->manager().queries().playerDuration(), 20, 1e-6);
}

TEST_F(MarkModeTrack, ADrawnRangeReplacesTheShownOneAndOneNarrowerThanAPointIsDropped)
{
    mTrack->loadSession(kKLMarkModeCut, nullptr, nullptr);
    const QRectF track = mView.frameOfTrack(mView.tracks().at(1));
    const QPointF from(mTimeline.convertTime(30), track.center().y());
    ASSERT_TRUE(mTrack->validateAnnotationCreationOnEvent(from));
    EXPECT_FALSE(mTrack->validateAnnotationCreationOnEvent(QPointF(from.x(), track.top() - 3))) << "not between tracks";
    // Asked again so that the last answer before the drawing starts is an accepted one, not the
    // refusal above.
    ASSERT_TRUE(mTrack->validateAnnotationCreationOnEvent(from));
    auto shape = std::make_unique<KLMarkModeObject>();
    shape->moveToLocation(from);
    // The controller takes over the shape in the next call. This plain pointer lets the test go on
    // resizing it and is valid only while the controller keeps it.
    KLMarkModeObject *drawn = shape.get();
    mTrack->willStartCreationOfAnnotation(std::move(shape));
    // The width is negative, because 24 s lies left of the starting point at 30 s. The range must
    // still come out with its start before its end.
    drawn->setFrame(QRectF(from.x(), 0, mTimeline.convertTime(24) - from.x(), 1));
    EXPECT_NEAR(shown().first, 24, 1e-6) << "drawn leftwards";
    EXPECT_NEAR(shown().second, 30, 1e-6);
    EXPECT_DOUBLE_EQ(mTrack->rangeCell()->frame().top(), track.top() + 4);
    // Reaching to 90 s does not stretch the range to the movie's end at 60: its end stays at 30.
    // This differs from setting the end of a range directly, which is held at 60.
    drawn->setFrame(QRectF(from.x(), 0, mTimeline.convertTime(90) - from.x(), 1));
    EXPECT_NEAR(shown().second, 30, 1e-6) << "a range never leaves the movie";
    mTrack->didAddObject();
    EXPECT_NE(mTrack->markedTimeRangeObject(), nullptr);

    mTrack->willStartCreationOfAnnotation(std::make_unique<KLMarkModeObject>());
    // Half a point wide, so finishing the drawing drops the range and its cell together, and the
    // earlier range does not come back.
    mTrack->shapeObject()->setFrame(QRectF(from.x(), 0, 0.5, 1));
    mTrack->didAddObject();
    EXPECT_EQ(mTrack->markedTimeRangeObject(), nullptr);
    EXPECT_EQ(mTrack->rangeCell(), nullptr);
}

TEST(MarkedRangeExport, TheRangeIsExportedInMediaTimesOfTimeScale600)
{
    const KLTimeLineMarkObject range(nullptr, 4.25, 10);
    const platform::MediaTimeRange times = KLMarkedRangeExport::exportTimeRange(range);
    // 4.25 s times 600 is 2550. The second part is a length and not an end: 10 - 4.25 = 5.75 s,
    // times 600 is 3450.
    EXPECT_EQ(times.start.value(), 2550);
    EXPECT_EQ(times.start.timescale(), 600);
    EXPECT_EQ(times.duration.value(), 3450);
    EXPECT_EQ(times.duration.timescale(), 600);
}
