/*
 * Drops movie files and palette transitions on a small timeline and checks the model that results:
 * where clips start, what they push aside, which transition sides appear and what undo restores.
 * The fixture's drop() snaps the point with updatedPoint() and then hands it to dropMovieFiles(),
 * while transitions go straight to dropTransition(); one test sends Qt drag events to the tracks
 * view instead. After a change, settle() runs before the model is read in most places. Text dumps
 * of the model taken before and after show whether undo, or a refused drop, left it as it was.
 */
#include "MovieTestSupport.h"

#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineDropHandler.h"
#include "app/timeline/KLTimelineTrackQueries.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/PropertyList.h"
#include "platform/pasteboard/Pasteboard.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/ManualClock.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLayout>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A 4 s movie as clip A (0–4 s) on track 0 and an annotation on track 1;
// a 2 s movie to drop. Tracks, lowest first: placeholder, 0, placeholder, 1, placeholder.
class TimelineDrops : public ::testing::Test
{
protected:
    // The two movies must be on disk before load(), which takes one of them as an asset. The alert
    // recorder goes in first, so that a refused file adds to its list.
    void SetUp() override
    {
        mAlerts = testsupport::AlertRecorder::install();
        ASSERT_EQ(movietest::writeSmallMovie(mFolder.filePath(QStringLiteral("recording.mov")), 4), QString());
        ASSERT_EQ(movietest::writeSmallMovie(mFolder.filePath(QStringLiteral("Trip.MP4")), 2), QString());
        mDropped = mFolder.filePath(QStringLiteral("Trip.MP4"));
        load();
    }
    // A new movie of the clip and the annotation, and its timeline.
    void load()
    {
        // The old controller goes before the movie and clip it was built on are replaced. Tests
        // that call load() again must not keep pointers or references into the earlier timeline.
        mController.reset();
        mMovie = movietest::TestMovie::make();
        mA = KLMovieClip::movieClipWithAsset(mMovie->assetManager().addAssetWithPath(mFolder.filePath(QStringLiteral("recording.mov")), KLAsset::kVideoAsset));
        mMovie->manager().addTimelineObject(mA);
        mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(movietest::annotationOf(1, 2, 1)));
        mController = std::make_unique<KLTimelineViewController>(mMovie);
        mController->view()->resize(1024, 300);
        // The view is shown and its layout activated before the reload, so that the timeline is
        // laid out at the real size of 1024 by 300.
        mController->view()->show();
        mController->view()->layout()->activate();
        mController->reloadTimeline();
        movietest::settle();
    }
    // The presenter is shared by the whole process and would outlive this fixture, so it is taken
    // out again for the tests that follow.
    void TearDown() override { KLAlertPresenter::setSharedPresenter(nullptr); }

    KLTimelineDropHandler &drops() const { return *mController->dropHandler(); }
    double x(double time) const { return mController->timeline().convertTime(time); }
    // The track counts the rows on screen, placeholders included, and not the model's tracks: the
    // clip's track 0 is row 1 and the annotation's track 1 is row 3.
    QPointF onTrack(qsizetype track, double atX) const
    {
        return QPointF(atX, KLTimelineTrackQueries(*mController->tracksView()).frameOfTrack(track).center().y());
    }
    // Finds the clip by the path of its asset, so it also works after other clips have moved. It
    // gives null when the movie was not added.
    std::shared_ptr<KLMovieClip> droppedClip() const
    {
        for (const auto &clip : mMovie->manager().queries().movieClips())
            if (clip->asset() && clip->asset()->path() == mDropped)
                return clip;
        return nullptr;
    }
    // Drops the files at the point as the tracks view does, the point snapped first.
    int drop(const QStringList &paths, const QPointF &point) const
    {
        // Without the snapping step first, a point near a clip's end would be taken as it is. The
        // number returned counts the movies that were added, 0 for a refused drop.
        const int added = drops().dropMovieFiles(paths, drops().updatedPoint(point));
        movietest::settle();
        return added;
    }

    // Members are destroyed in reverse order, so the controller, the clip and the movie are gone
    // before the folder removes the files they use.
    QTemporaryDir mFolder;
    std::shared_ptr<testsupport::AlertRecorder> mAlerts;
    std::shared_ptr<movietest::TestMovie> mMovie;
    std::shared_ptr<KLMovieClip> mA;
    QString mDropped;
    std::unique_ptr<KLTimelineViewController> mController;
};

} // namespace

// Where a movie dropped on the clips' track starts, and what it pushes.
TEST_F(TimelineDrops, ADroppedMovieStartsByTheSnappingAndFitRules)
{
    // The distance is in points from the end of clip A at 4 s, and negative values lie left of it.
    // A start of -1 marks the row whose start is worked out from the drop point. The last distance
    // leads back to x(2), the middle of the clip.
    const struct
    {
        const char *name;
        double pointsAfterEnd;
        double start;
        double aStart;
    } cases[] = {
        { "60 points after the clip's end: right at its end", 60, 4, 0 },
        { "150 points after: where it was dropped", 150, -1, 0 },
        { "on the clip's middle: at its start, the clip pushed after it", -(x(4) - x(2)), 0, 2 },
    };
    for (const auto &test : cases) {
        // Each row needs the untouched movie, and load() also renews mA, which is read below.
        load();
        const QString before = movietest::dumpModel(mMovie->manager());
        const QPointF point = onTrack(1, x(4) + test.pointsAfterEnd);
        // Converted before the drop, while the timeline still has the scale under which the point
        // was chosen.
        const double wanted = test.start >= 0 ? test.start : mController->timeline().convertPoint(point.x());
        ASSERT_EQ(drop({ mDropped }, point), 1) << test.name;
        const std::shared_ptr<KLMovieClip> clip = droppedClip();
        ASSERT_NE(clip, nullptr) << test.name;
        EXPECT_NEAR(clip->start(), wanted, 0.02) << test.name;
        EXPECT_NEAR(clip->duration(), 2, 0.05) << test.name;
        EXPECT_EQ(clip->trackIndex(), 0) << test.name;
        EXPECT_EQ(clip->joinMethod(), 1u) << test.name;
        // In the last row the clip moves from 0 to 2 s, the length of the movie dropped in front
        // of it.
        EXPECT_NEAR(mA->start(), test.aStart, 0.02) << test.name;
        mMovie->undo().undo();
        movietest::settle();
        // A single undo must take back the new clip and the push together, so the whole model is
        // compared and not just the clips.
        EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before) << test.name << ": one undo step";
    }
}

TEST_F(TimelineDrops, AMovieDroppedOnThePlaceholderBelowOpensATrackThereFromTheStart)
{
    // Row 0 is the placeholder below the clips. The point lies 40 points in, yet the clip has to
    // start at 0, for in a new track there is nothing to place it against.
    ASSERT_EQ(drop({ mDropped }, onTrack(0, 40)), 1);
    const std::shared_ptr<KLMovieClip> clip = droppedClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->trackIndex(), 0);
    EXPECT_EQ(mA->trackIndex(), 1) << "the tracks above move up";
    EXPECT_NEAR(clip->start(), 0, 0.01);
}

TEST_F(TimelineDrops, WhatIsNoReadableMovieChangesNothing)
{
    // Two kinds of unusable file: one named like a movie whose content cannot be read, and one
    // whose name is a picture's. The first raises an alert with its name, the second is passed
    // over silently.
    QFile broken(mFolder.filePath(QStringLiteral("broken.mov")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a movie");
    broken.close();
    QFile picture(mFolder.filePath(QStringLiteral("picture.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    const QString before = movietest::dumpModel(mMovie->manager());
    EXPECT_EQ(drop({ picture.fileName() }, onTrack(1, x(4) + 60)), 0);
    EXPECT_TRUE(mAlerts->alerts.isEmpty()) << "other files are ignored";
    EXPECT_EQ(drop({ broken.fileName() }, onTrack(1, x(4) + 60)), 0);
    // The count is 1 after both drops, so the alert belongs to the broken movie. It must be
    // asserted before first() is used, which an empty list does not allow.
    ASSERT_EQ(mAlerts->alerts.size(), 1);
    EXPECT_TRUE(mAlerts->alerts.first().informativeText.contains(QStringLiteral("broken.mov")));
    EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before);
    // An equal model is not enough: an undo step left behind would give the user an undo that does
    // nothing.
    EXPECT_FALSE(mMovie->undo().canUndo());
    EXPECT_EQ(mMovie->assetManager().assetWithPath(broken.fileName()), nullptr) << "no asset left behind";
    // Row 3 is the annotation's track. The movie is readable this time, so the track alone is the
    // reason for the refusal.
    EXPECT_EQ(drop({ mDropped }, onTrack(3, x(4) + 60)), 0) << "an annotation track takes no clip";
}

TEST_F(TimelineDrops, TwoMoviesFollowEachOtherAndThePlayHeadGoesToTheSecondLater)
{
    testsupport::ManualClock clock;
    // A second handler on the same tracks view, movie and timeline, built here so that it runs on
    // the manual clock. The fixture's drop() would use the controller's own handler, whose delay
    // this clock does not drive.
    KLTimelineDropHandler handler(*mController->tracksView(), mMovie, mController->timeline(), mController->objectContainer(),
                                  *mController->cellMover(), clock);
    const QString second = mFolder.filePath(QStringLiteral("second.m4v"));
    ASSERT_EQ(movietest::writeSmallMovie(second, 1), QString());
    EXPECT_EQ(handler.dropMovieFiles({ mDropped, second }, handler.updatedPoint(onTrack(1, x(4) + 60))), 2);
    const auto clips = mMovie->manager().queries().movieClips();
    ASSERT_EQ(clips.size(), 3);
    std::shared_ptr<KLMovieClip> last;
    for (const auto &clip : clips)
        if (clip->asset()->path() == second)
            last = clip;
    ASSERT_NE(last, nullptr);
    // The first movie snaps to the clip's end at 4 s and lasts 2 s, so the second begins at 4 + 2
    // = 6.
    EXPECT_NEAR(last->start(), 6, 0.05);
    // The play head moves 300 ms after the drop. At 299 ms it must still be at 0, and one more
    // millisecond takes it to the second movie's start.
    clock.advance(std::chrono::milliseconds(299));
    EXPECT_NEAR(mMovie->currentTime(), 0, 0.001);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_NEAR(mMovie->currentTime(), last->start(), 0.001);
}

// The palette's transition lands on the edge under the pointer, replacing
// the one there; away from both edges nothing happens.
TEST_F(TimelineDrops, ATransitionLandsOnTheClipEdgeUnderThePointer)
{
    const QVariantMap payload { { KLTimelineDropHandler::kTransitionType, 5 }, { KLTimelineDropHandler::kTransitionDuration, 2 } };
    // With one clip in the movie, the first movie clip cell found is that of mA. The frame is
    // copied, and the later drops are placed by this copy.
    const QRectF clip = [&] {
        for (const auto &cell : mController->tracksView()->cells())
            if (dynamic_cast<KLMovieClipCell *>(cell.get()))
                return cell->frame();
        return QRectF();
    }();
    // The middle of a 4 s clip is out of reach of both edges, so the drop is refused and no
    // transition may be created.
    EXPECT_FALSE(drops().dropTransition(payload, clip.center()));
    EXPECT_TRUE(mMovie->manager().queries().transitionInstructions().isEmpty());

    ASSERT_TRUE(drops().dropTransition(payload, QPointF(clip.left() + 20, clip.center().y())));
    movietest::settle();
    // The list is fetched again after each drop, since the one held here does not show later
    // changes.
    auto instructions = mMovie->manager().queries().transitionInstructions();
    ASSERT_EQ(instructions.size(), 1);
    EXPECT_DOUBLE_EQ(instructions.first()->duration(), 2);
    EXPECT_EQ(instructions.first()->transitionType(), 5u);
    ASSERT_NE(instructions.first()->beginTransition(), nullptr) << "the start edge: the clip comes in";
    EXPECT_EQ(instructions.first()->beginTransition()->parentTimelineObjectId(), mA->timelineObjectId());

    // 30 points in is another place than before but still belongs to the start edge. Type and
    // duration differ from the first drop, so the check of the type tells a replacement from a
    // drop that did nothing.
    ASSERT_TRUE(drops().dropTransition({ { KLTimelineDropHandler::kTransitionType, 1 }, { KLTimelineDropHandler::kTransitionDuration, 1 } },
                                       QPointF(clip.left() + 30, clip.center().y())));
    movietest::settle();
    instructions = mMovie->manager().queries().transitionInstructions();
    ASSERT_EQ(instructions.size(), 1) << "the edge's transition replaced";
    EXPECT_EQ(instructions.first()->transitionType(), 1u);

    // A transition belongs to one edge of the clip, so this one joins the one at the start and the
    // count goes to 2.
    ASSERT_TRUE(drops().dropTransition(payload, QPointF(clip.right() - 20, clip.center().y())));
    movietest::settle();
    EXPECT_EQ(mMovie->manager().queries().transitionInstructions().size(), 2) << "the end edge takes its own";
}

// Dropped where a second clip meets the first, from either side of the
// join, the transition joins the two: the first goes out with its end side,
// the second comes in with its begin side, each naming the other; the
// transitions that were at those edges go, and one undo brings them back.
TEST_F(TimelineDrops, ATransitionDroppedOnAJoinHasASideOnEachClip)
{
    // Clip b must begin exactly where mA ends and be on the same track, as this is what makes the
    // two edges a join. Both are set before the clip enters the model.
    const auto b = KLMovieClip::movieClipWithAsset(mMovie->assetManager().addAssetWithPath(mDropped, KLAsset::kVideoAsset));
    b->setStart(mA->realEndTime());
    b->setTrackIndex(mA->trackIndex());
    mMovie->manager().addTimelineObject(b);
    mController->reloadTimeline();
    movietest::settle();
    const QPointF join = onTrack(1, x(mA->realEndTime()));
    const QVariantMap fade { { KLTimelineDropHandler::kTransitionType, 3 }, { KLTimelineDropHandler::kTransitionDuration, 1 } };
    const QVariantMap dissolve { { KLTimelineDropHandler::kTransitionType, 0 }, { KLTimelineDropHandler::kTransitionDuration, 1 } };
    // Each turn drops the fade on one side of the join and the dissolve on the other. With side =
    // -20 the fade falls 20 points to the right, over b, and the dissolve 20 points to the left,
    // over mA.
    for (const double side : { -20.0, 20.0 }) {
        ASSERT_TRUE(drops().dropTransition(fade, join + QPointF(-side, 0))) << side;
        movietest::settle();
        // Taken after the fade, so the first undo below has to bring the fade back and not an
        // empty join.
        const QString before = movietest::dumpModel(mMovie->manager());
        ASSERT_TRUE(drops().dropTransition(dissolve, join + QPointF(side, 0))) << side;
        movietest::settle();
        const auto instructions = mMovie->manager().queries().transitionInstructions();
        ASSERT_EQ(instructions.size(), 1) << side << ": the one at the join replaced";
        const auto &joined = instructions.first();
        EXPECT_EQ(joined->transitionType(), 0u) << side;
        ASSERT_NE(joined->endTransition(), nullptr) << side;
        ASSERT_NE(joined->beginTransition(), nullptr) << side;
        // The clip that ends at the join holds the end side and the clip that starts there the
        // begin side, whichever of them the pointer was over. The secondary ids checked below
        // point across, each to the other clip.
        EXPECT_EQ(joined->endTransition()->parentTimelineObjectId(), mA->timelineObjectId()) << side;
        EXPECT_EQ(joined->beginTransition()->parentTimelineObjectId(), b->timelineObjectId()) << side;
        EXPECT_EQ(joined->endTransition()->secondaryClipId(), b->timelineObjectId()) << side;
        EXPECT_EQ(joined->beginTransition()->secondaryClipId(), mA->timelineObjectId()) << side;
        EXPECT_DOUBLE_EQ(joined->beginTransition()->duration(), 1) << side;
        // One transition on each clip shows that the fade's sides were taken off the clips too,
        // and not just left out of the list of instructions.
        EXPECT_EQ(mA->transitions().size(), 1) << side;
        EXPECT_EQ(b->transitions().size(), 1) << side;
        mMovie->undo().undo();
        movietest::settle();
        EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before) << side << ": one undo step";
        // The second undo takes back the fade, so the next turn, and the drop after the loop,
        // begin without transitions.
        mMovie->undo().undo();
        movietest::settle();
    }
    // A clip whose edge meets no other keeps the one-sided transition.
    ASSERT_TRUE(drops().dropTransition(dissolve, onTrack(1, x(0) + 20)));
    movietest::settle();
    const auto instructions = mMovie->manager().queries().transitionInstructions();
    ASSERT_EQ(instructions.size(), 1);
    EXPECT_NE(instructions.first()->beginTransition(), nullptr);
    EXPECT_EQ(instructions.first()->endTransition(), nullptr);
}

// Through the tracks view, as another program's drag arrives (no source
// here): its movie file is taken; our own transition type, which any
// program could offer, is not read from it.
TEST_F(TimelineDrops, TheTracksViewTakesAnotherProgramsFilesButNotOurOwnTypes)
{
    KLTimelineTracksView &view = *mController->tracksView();
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(mDropped) });
    const QPointF after = onTrack(1, x(4) + 60);
    // Moves and the drop go to the widget that took the drag's entry.
    QDragEnterEvent hover(after.toPoint(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &hover);
    // Acceptance at entry tells the drag's source that a drop is possible here, and it is judged
    // from the offered data alone.
    EXPECT_TRUE(hover.isAccepted());
    QDropEvent drop(after, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    movietest::settle();
    ASSERT_NE(droppedClip(), nullptr);
    // 60 points after the end snaps to 4 s, as in a drop through the handler, so the view snaps
    // the point as well.
    EXPECT_NEAR(droppedClip()->start(), 4, 0.02);

    QMimeData transition;
    const QVariantMap payload { { KLTimelineDropHandler::kTransitionType, 5 }, { KLTimelineDropHandler::kTransitionDuration, 2 } };
    // The data is well formed and in the type the palette uses. The same payload is accepted when
    // it is given to dropTransition() directly, so what decides here is that the drag has no
    // source in this program.
    transition.setData(platform::Pasteboard::mimeTypeForType(KLTimelineDropHandler::kCustomTransitionType),
                       platform::PropertyList::write(payload, platform::PropertyList::Format::Xml).valueOr(QByteArray()));
    const QPointF edge = onTrack(1, x(0) + 20);
    QDragEnterEvent overEdge(edge.toPoint(), Qt::CopyAction, &transition, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &overEdge);
    EXPECT_FALSE(overEdge.isAccepted());
    // The drop is sent although the entry was refused, so the tracks view must also decline at the
    // drop itself. The empty list of transitions is the proof.
    QDropEvent onEdge(edge, Qt::CopyAction, &transition, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &onEdge);
    movietest::settle();
    EXPECT_TRUE(mMovie->manager().queries().transitionInstructions().isEmpty());
}
