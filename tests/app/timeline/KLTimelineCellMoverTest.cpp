/*
 * Drags cells on the timeline and checks where their objects end up in time and on which track.
 * Most tests hand the press, the steps and the release straight to the controller's mover; one
 * makes its own mover on a clock it can set, and the last sends mouse events through the tracks
 * view. Tracks are aimed at by their place in the view, which counts the empty placeholders
 * between them, whereas the objects' own track indexes do not. Accepted moves are undone and
 * redone against dumps of the model, while refused ones must leave both model and history
 * untouched.
 */
#include "MovieTestSupport.h"

#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineCellMover.h"
#include "app/timeline/KLTimelineTrackQueries.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"

#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/undo/KLUndoManager.h"

#include "testsupport/ManualClock.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Clips A (0–3 s) and B (3–6 s) on track 0, annotations at 1–3 s and 4–5 s
// on track 1. Tracks, lowest first: placeholder, 0, placeholder, 1, placeholder.
class CellMover : public ::testing::Test
{
protected:
    void SetUp() override { load(); }

    // A new movie with new objects, and its timeline.
    void load()
    {
        // The controller goes first, while the movie and objects it shows are still there.
        mController.reset();
        mMovie = movietest::TestMovie::make();
        mA = movietest::clipOf(0, 3);
        mB = movietest::clipOf(3, 3);
        mNote = movietest::annotationOf(1, 2, 1);
        mSecondNote = movietest::annotationOf(4, 1, 1);
        for (const auto &object : std::initializer_list<std::shared_ptr<KLTimelineObject>> { mA, mB, mNote, mSecondNote })
            mMovie->manager().addTimelineObject(object);
        mController = std::make_unique<KLTimelineViewController>(mMovie);
        mController->view()->resize(1024, 300);
        mController->view()->show();
        mController->view()->layout()->activate();
        mController->reloadTimeline();
        movietest::settle();
    }

    KLTimelineCellMover &mover() const { return *mController->cellMover(); }
    // Gives a position, not a length; a distance in seconds is the difference of two of these,
    // such as x(2) - x(0).
    double x(double time) const { return mController->timeline().convertTime(time); }
    KLMovieTimelineCell *cellOf(const std::shared_ptr<KLTimelineObject> &object) const
    {
        for (const auto &cell : mController->tracksView()->cells())
            if (cell->representedObject() == object)
                return cell.get();
        return nullptr;
    }
    // Counts tracks as the view does, placeholders included: 1 is the clips' track, 3 the
    // annotations', and 0, 2 and 4 are placeholders. atX is in points already and is passed on as
    // it is.
    QPointF trackCentre(qsizetype track, double atX) const
    {
        return QPointF(atX, KLTimelineTrackQueries(*mController->tracksView()).frameOfTrack(track).center().y());
    }
    // Presses on the first cell's middle, drags by the offset (in two steps) and lets go at the end.
    void drag(const std::vector<KLMovieTimelineCell *> &cells, const QPointF &from, const QPointF &to) const
    {
        mover().willStartDrag(cells, from);
        mover().dragTo((from + to) / 2);
        mover().dragTo(to);
        // Releases at the last point reached, so the release adds no distance of its own.
        mover().endDrag(to);
        movietest::settle();
    }
    // The caller dumps the moved model before the call, as the undo here comes first. The model is
    // left in its redone state.
    void expectUndoAndRedo(const QString &before, const QString &after) const
    {
        mMovie->undo().undo();
        movietest::settle();
        EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before);
        mMovie->undo().redo();
        movietest::settle();
        EXPECT_EQ(movietest::dumpModel(mMovie->manager()), after);
    }

    std::shared_ptr<movietest::TestMovie> mMovie;
    std::shared_ptr<KLMovieClip> mA;
    std::shared_ptr<KLMovieClip> mB;
    std::shared_ptr<KLMovieAnnotation> mNote;
    std::shared_ptr<KLMovieAnnotation> mSecondNote;
    // Declared last, so it is destroyed before the movie and the objects it shows.
    std::unique_ptr<KLTimelineViewController> mController;
};

} // namespace

// Each case drags one clip sideways on its track; the times afterwards, and
// one undo step that brings back the model as it was.
TEST_F(CellMover, AClipMovedAlongItsTrackSnapsToTheClipItLandsInAndPushesWhatItOverlaps)
{
    // by is in seconds. A moved by 2 covers 2–5 s, overlapping B by 2 s, so B goes to 5–8 s. Moved
    // by 4 it would start at 4 s inside B and end at 7 s, past B's end, so it goes to 6–9 s. B
    // moved by -2 would start at 1 s inside A, so it takes 0–3 s and A moves to 3–6 s.
    const struct
    {
        const char *name;
        bool moveA;
        double by;
        QPair<double, double> a, b;
    } cases[] = {
        { "A 2 s right pushes B along by its overlap", true, 2, { 2, 5 }, { 5, 8 } },
        { "A landing in B past its old end goes after B", true, 4, { 6, 9 }, { 3, 6 } },
        { "B landing in A goes to A's start, A pushed after it", false, -2, { 3, 6 }, { 0, 3 } },
    };
    for (const auto &test : cases) {
        load();
        const QString before = movietest::dumpModel(mMovie->manager());
        KLMovieTimelineCell *cell = cellOf(test.moveA ? mA : mB);
        const QPointF from = cell->frame().center();
        // Only the horizontal distance changes, so the clip stays over its own track.
        drag({ cell }, from, from + QPointF(x(test.by) - x(0), 0));
        EXPECT_NEAR(mA->start(), test.a.first, 0.01) << test.name;
        EXPECT_NEAR(mA->end(), test.a.second, 0.01) << test.name;
        EXPECT_NEAR(mB->start(), test.b.first, 0.01) << test.name;
        EXPECT_NEAR(mB->end(), test.b.second, 0.01) << test.name;
        EXPECT_EQ(mA->trackIndex(), 0) << test.name;
        // The ghost and marks shown while dragging have to be gone after the release.
        EXPECT_TRUE(mover().feedback().isEmpty()) << test.name;
        expectUndoAndRedo(before, movietest::dumpModel(mMovie->manager()));
    }
}

TEST_F(CellMover, ASingleAnnotationFollowsInTheModelAsItIsDraggedAndIsOneUndoStep)
{
    const QString before = movietest::dumpModel(mMovie->manager());
    KLMovieTimelineCell *cell = cellOf(mNote);
    const QPointF from = cell->frame().center();
    mover().willStartDrag({ cell }, from);
    mover().dragTo(from + QPointF(x(1) - x(0), 0));
    // Read between the steps, before any release: the start has already gone from 1 to 2 s.
    EXPECT_NEAR(mNote->start(), 2, 0.01) << "moved in the model at the step";
    EXPECT_NEAR(mMovie->currentTime(), 2, 0.01) << "the play head shows its new start";
    // Offsets count from the press, so this gives 1 + 3 = 4 s and not 5 s.
    mover().dragTo(from + QPointF(x(3) - x(0), 0));
    EXPECT_NEAR(mNote->start(), 4, 0.01);
    mover().endDrag(from + QPointF(x(3) - x(0), 0));
    movietest::finishTurn();
    EXPECT_NEAR(mNote->start(), 4, 0.01);
    EXPECT_NEAR(mNote->end(), 6, 0.01);
    expectUndoAndRedo(before, movietest::dumpModel(mMovie->manager()));
}

// An annotation may not join a track of clips, nor open a track below the
// lowest clips. Every cell goes back to where it was before the drag, each
// to its own time, and nothing is recorded.
TEST_F(CellMover, ARefusedMovePutsEveryCellBackWhereItWas)
{
    const QString before = movietest::dumpModel(mMovie->manager());
    // track is the place in the view. The movie is not loaded anew for each case, since a refused
    // move has to leave it as it was.
    const struct
    {
        const char *name;
        std::vector<std::shared_ptr<KLTimelineObject>> moved;
        qsizetype track;
    } cases[] = {
        { "one annotation onto the clips' track", { mNote }, 1 },
        { "two annotations onto the clips' track", { mSecondNote, mNote }, 1 },
        { "an annotation onto the lowest placeholder", { mNote }, 0 },
    };
    for (const auto &test : cases) {
        std::vector<KLMovieTimelineCell *> cells;
        for (const auto &object : test.moved)
            cells.push_back(cellOf(object));
        // The press falls on the last cell listed, which is mNote's in all three cases.
        const QPointF from = cells.back()->frame().center();
        // Goes 1 s sideways as well, so that a new time taken over in spite of the refusal would
        // show in the dump.
        drag(cells, from, trackCentre(test.track, from.x() + x(1) - x(0)));
        EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before) << test.name;
        EXPECT_FALSE(mMovie->undo().canUndo()) << test.name;
        EXPECT_TRUE(mover().feedback().isEmpty()) << test.name;
    }
}

TEST_F(CellMover, AnAnnotationDroppedOnAPlaceholderOpensATrackThere)
{
    // Opening a track moves the ones above it up. At placeholder 2 the dragged note takes track 1
    // and the other note goes from 1 to 2; at placeholder 4 it takes track 2 and the other stays
    // on 1.
    const struct
    {
        const char *name;
        qsizetype placeholder;
        qint64 noteTrack, secondNoteTrack;
    } cases[] = {
        { "between the clips and the annotations", 2, 1, 2 },
        { "above the annotations", 4, 2, 1 },
    };
    for (const auto &test : cases) {
        load();
        const QString before = movietest::dumpModel(mMovie->manager());
        KLMovieTimelineCell *cell = cellOf(mNote);
        // Straight up or down, so the start has to stay at 1 s.
        drag({ cell }, cell->frame().center(), trackCentre(test.placeholder, cell->frame().center().x()));
        EXPECT_EQ(mNote->trackIndex(), test.noteTrack) << test.name;
        EXPECT_EQ(mSecondNote->trackIndex(), test.secondNoteTrack) << test.name;
        EXPECT_EQ(mA->trackIndex(), 0) << test.name;
        EXPECT_NEAR(mNote->start(), 1, 0.01) << test.name;
        expectUndoAndRedo(before, movietest::dumpModel(mMovie->manager()));
    }
}

// A clip dragged up onto the annotations' track is refused, onto a new
// track above them taken.
TEST_F(CellMover, AClipDraggedOntoANewTrackTakesItAtItsNewTime)
{
    KLMovieTimelineCell *cell = cellOf(mB);
    const QPointF from = cell->frame().center();
    // Place 4 is the placeholder on top, which becomes track 2; 2 s to the right takes the start
    // from 3 to 5 s.
    drag({ cell }, from, trackCentre(4, from.x() + x(2) - x(0)));
    EXPECT_EQ(mB->trackIndex(), 2);
    EXPECT_NEAR(mB->start(), 5, 0.01);
    EXPECT_EQ(mA->trackIndex(), 0);
}

// A rest of 0.2 s within three points marks the track under the pointer,
// once a drag: resting again does not start the timer anew.
TEST_F(CellMover, APauseOverATrackMarksItOnce)
{
    testsupport::ManualClock clock;
    // A second mover on the same view and movie, given the manual clock, so that the test decides
    // when the pause is over.
    KLTimelineCellMover paused(*mController->tracksView(), mMovie, mController->timeline(), clock);
    KLMovieTimelineCell *cell = cellOf(mNote);
    const QPointF from = cell->frame().center();
    paused.willStartDrag({ cell }, from);
    EXPECT_FALSE(paused.feedback().ghost.isEmpty()) << "the ghost from the press on";
    const QPointF over = trackCentre(4, from.x() + 40);
    paused.dragTo(over);
    EXPECT_FALSE(paused.hasLongDragTimer()) << "the first step always moves";
    EXPECT_FALSE(paused.feedback().indicator.isEmpty());
    // About 2.2 points from the last step, near enough to count as resting, so the timer starts.
    paused.dragTo(over + QPointF(2, 1));
    ASSERT_TRUE(paused.hasLongDragTimer());
    // Stops one millisecond short of the 200, to show that the mark does not come early.
    clock.advance(std::chrono::milliseconds(199));
    EXPECT_EQ(paused.markedTrack(), -1);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(paused.markedTrack(), 4);
    ASSERT_EQ(paused.feedback().borders.size(), 1);

    // Moves away to the annotations' track and rests there for 400 ms, twice the time needed; the
    // mark still stays on track 4.
    paused.dragTo(trackCentre(3, from.x()));
    paused.dragTo(trackCentre(3, from.x()) + QPointF(1, 0));
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_EQ(paused.markedTrack(), 4) << "marked once a drag";
    // Ends the drag without a release, which has to clear the marks and the timer as well.
    paused.terminateDrag();
    EXPECT_TRUE(paused.feedback().isEmpty());
    EXPECT_FALSE(paused.hasLongDragTimer());
    EXPECT_NEAR(mNote->start(), 1, 0.01) << "nothing written without a release after a drag";
}

// The pointer through the tracks view: a press and release without
// movement changes nothing; a press, drag and release moves the cell.
TEST_F(CellMover, ThePointerMovesTheCellItPressesOnlyWhenItMoves)
{
    KLTimelineTracksView &view = *mController->tracksView();
    const QString before = movietest::dumpModel(mMovie->manager());
    // Qt names the button that caused the event apart from those held down: a move is caused by
    // none, and after the release none is held, which is why the callers pass the held buttons
    // themselves.
    const auto send = [&view](QEvent::Type type, const QPointF &point, Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, view.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    };
    QPointF from = cellOf(mB)->frame().center();
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from, Qt::NoButton);
    movietest::finishTurn();
    EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before);
    EXPECT_TRUE(view.dragFeedback().isEmpty());

    // Reads the frame again after the click, so the drag starts from where the cell is now.
    from = cellOf(mB)->frame().center();
    const QPointF to = from + QPointF(x(2) - x(0), 0);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // A short first move gets the drag going before the one that reaches the target.
    send(QEvent::MouseMove, from + QPointF(10, 0), Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    movietest::finishTurn();
    // B goes from 3 to 5 s, which leaves a gap after A, and A does not follow.
    EXPECT_NEAR(mB->start(), 5, 0.01);
    EXPECT_NEAR(mA->start(), 0, 0.01);
}
