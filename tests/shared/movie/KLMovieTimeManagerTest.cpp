/*
 * Drives a time manager through a test movie and checks what each edit leaves in the model, which
 * notifications it posts and what one undo restores. The shared fixture gives each of its tests a
 * new movie, while table-driven tests make one per row so that rows cannot affect each other.
 * Edits change the model at once, but the movie hears of them later, so tests call finishTurn() or
 * settle() before reading its updates. Notification counters are created after the setup edits
 * wherever those edits would otherwise be counted too. Clips and annotations are built from a
 * start and a length, cuts and trims from a start and an end.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVideoCanvasObject.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/undo/KLUndoManager.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

using movietest::annotationOf;
using movietest::clipOf;
using movietest::TestMovie;

namespace {

// The times count from the start of the parent clip, not of the movie: on a clip at 3 s, a cut
// from 1 to 3 removes movie time 4 to 6. Only the parent's identifier is stored here; the clip
// receives the cut when the manager adds it, so the clip must be in the project by then.
std::shared_ptr<KLAddonTimelineObject> cutOf(const KLPrimaryTimelineObject &parent, double start, double end)
{
    auto cut = std::make_shared<KLAddonTimelineObject>(start, end, kKLCutObjectType);
    cut->setParentTimelineObjectId(parent.timelineObjectId());
    return cut;
}

// A missing key and a value of another type both come back as an empty list, because QVariant then
// yields a default-constructed one. A check that the list is empty therefore does not prove that
// the key was sent.
KLTimelineObjectList objectsIn(const platform::Notification &notification,
                               const QString &key = kKLMovieTimeManagerDidUpdateObjectsKey)
{
    return notification.userInfo.value(key).value<KLTimelineObjectList>();
}

// A project being edited through its time manager.
class TimeManaging : public ::testing::Test
{
protected:
    // Declared before the manager reference, which is initialised from it; members are initialised
    // in the order of declaration. The shared pointer also keeps the manager's owner alive for the
    // whole test.
    std::shared_ptr<TestMovie> movie = TestMovie::make();
    KLMovieTimeManager &manager = movie->manager();
};

} // namespace

// Each kind goes where it is kept: attached objects into their parents, the
// crop nowhere; the generic add answers what it added.
TEST_F(TimeManaging, AdditionsGoWhereTheirKindIsKept)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
    manager.addTimelineObject(clip);

    const auto cut = cutOf(*clip, 2, 3);
    EXPECT_EQ(manager.addTimelineObject(cut), KLTimelineObjectList { cut });
    // The cut was accepted, yet the project has no list of that kind at all: the clip's own list
    // is the one place to look for it.
    EXPECT_FALSE(manager.timelineObjects().hasList(kKLCutObjectType));
    EXPECT_EQ(clip->cuts(), KLCutList { cut });

    auto crop = std::make_shared<KLMovieAnnotation>();
    crop->setType(kKLMovieCropObjectType);
    EXPECT_TRUE(manager.addTimelineObject(crop).isEmpty());
    EXPECT_FALSE(manager.removeTimelineObject(crop));
    EXPECT_FALSE(manager.timelineObjects().hasList(kKLMovieCropObjectType));

    // Adding first, then second at index 0, then first again leaves second before first. Only the
    // last two entries are compared, since the list also holds annotations of the project's own,
    // such as the canvas and the clip's bounds.
    const std::shared_ptr<KLMovieAnnotation> first = annotationOf(0, 3);
    const std::shared_ptr<KLMovieAnnotation> second = annotationOf(0, 3);
    manager.addTimelineObject(first);
    manager.addTimelineObjectAtIndex(second, 0);
    manager.addTimelineObject(first);
    const KLTimelineObjectList annotations = manager.timelineObjects().list(kKLAnnotationObjectType);
    EXPECT_EQ(annotations.mid(annotations.size() - 2), (KLTimelineObjectList { second, first }))
        << "the index does not place annotations, and one added twice is listed once, last";

    // Music, unlike annotations, does follow the index: the track inserted at 0 comes before the
    // one added earlier.
    auto music = [] { return std::make_shared<KLBackGroundAudioTrack>(); };
    const auto firstMusic = music();
    const auto insertedMusic = music();
    manager.addTimelineObject(firstMusic);
    manager.addTimelineObjectAtIndex(insertedMusic, 0);
    EXPECT_EQ(manager.timelineObjects().list(kKLBackgroundMusicObjectType), (KLTimelineObjectList { insertedMusic, firstMusic }));
}

// Bad input from a file or a caller is refused with its reason; nothing of
// the project changes.
TEST_F(TimeManaging, BadInputIsRefusedAndLogged)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
    manager.addTimelineObject(clip);
    // The whole model is compared as text before and after, so a refusal that left a half-made
    // change anywhere in the dump would show up.
    const QString before = movietest::dumpModel(manager);
    testsupport::LogCapture log;

    // Each object breaks one rule. Two name an unknown parent, the trim names none, and the false
    // zoom has a real parent and the zoom type but is not of the zoom class. Then come a start
    // that is not a number, an infinite length, a negative length and a clip that starts before
    // zero.
    auto orphan = std::make_shared<KLAddonTimelineObject>(1, 2, kKLCutObjectType);
    orphan->setParentTimelineObjectId(QStringLiteral("unknown"));
    auto level = std::make_shared<KLVolumeLevelObject>();
    level->setParentTimelineObjectId(QStringLiteral("unknown"));
    auto trim = std::make_shared<KLAddonTimelineObject>(1, 2, kKLTrimObjectType);
    auto notAZoom = std::make_shared<KLAddonTimelineObject>(1, 2, kKLZoomAnimationObjectType);
    notAZoom->setParentTimelineObjectId(clip->timelineObjectId());
    // NaN is false in every ordered comparison, so a test such as start < 0 would let it pass; it
    // needs a case of its own.
    const auto notANumber = annotationOf(std::numeric_limits<double>::quiet_NaN(), 2);
    const auto endless = annotationOf(0, std::numeric_limits<double>::infinity());
    const auto negative = annotationOf(3, -1);
    const auto beforeZero = clipOf(-2, 5);
    const KLTimelineObjectList refused { orphan, level, trim, notAZoom, notANumber, endless, negative, beforeZero };
    for (const std::shared_ptr<KLTimelineObject> &object : refused)
        EXPECT_TRUE(manager.addTimelineObject(object).isEmpty());
    // The calls that take lists of cuts bypass the generic add, so the orphan goes through both of
    // them as well. Each must log its own refusal.
    manager.cutsAndTrims().addCutTimelineObejcts({ orphan });
    manager.cutsAndTrims().removeCutTimelineObejcts({ orphan });

    auto marked = std::make_shared<KLMovieTimelineObject>(0, 1, kKLMarkedRangeObjectType);
    // No marked range has been added, so index 3 lies past the end of that kind's list. The object
    // is left out rather than appended.
    manager.addAnyTimelineObjectAtIndex(marked, 3, true);
    EXPECT_FALSE(manager.timelineObjects().contains(kKLMarkedRangeObjectType, marked)) << "an index beyond the list";

    EXPECT_EQ(movietest::dumpModel(manager), before);
    // Eight refused objects, two calls with the orphan cut and one index out of range make 11
    // messages. A new case in the list above is counted by itself; a new separate call needs the 3
    // raised.
    EXPECT_EQ(log.messagesContaining(QStringLiteral("is refused")).size(), int(refused.size()) + 3);
}

TEST_F(TimeManaging, TheLastClipIsNeverRemovedNorAnnouncedAsRemoved)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
    manager.addTimelineObject(clip);
    movietest::NotificationCounter counter({ kKLMovieTimeManagerDidUpdateRemoveNotification });
    // Both ways of removing must refuse. The notification is counted as well as the answer,
    // because listeners told of a removal that was then refused would drop a clip the project
    // still has.
    EXPECT_FALSE(manager.removeTimelineObject(clip));
    EXPECT_FALSE(manager.removeAnyTimelineObject(clip, true));
    EXPECT_EQ(counter.count(kKLMovieTimeManagerDidUpdateRemoveNotification), 0);
    EXPECT_EQ(manager.queries().movieClips().size(), 1);

    // What counts is how many clips remain, not which one is removed: with a second clip present,
    // that one can go.
    const std::shared_ptr<KLMovieClip> second = clipOf(10, 5);
    manager.addTimelineObject(second);
    EXPECT_TRUE(manager.removeTimelineObject(second));
    EXPECT_EQ(counter.count(kKLMovieTimeManagerDidUpdateRemoveNotification), 2) << "the clip, then its bounds";
}

TEST_F(TimeManaging, AReplacementAnnouncesEachObjectAndTheWhole)
{
    movietest::NotificationCounter counter({ kKLMovieTimeManagerDidUpdateAddNotification,
                                             kKLMovieTimeManagerDidUpdateReplaceNotification });
    const KLTimelineObjectList added { annotationOf(0, 1), annotationOf(1, 1) };
    manager.replaceTimelineObjects({}, added);
    EXPECT_EQ(counter.count(kKLMovieTimeManagerDidUpdateAddNotification), 2);
    // Stops the test here if nothing was posted, since the next line takes the first entry of what
    // would be an empty list.
    ASSERT_EQ(counter.count(kKLMovieTimeManagerDidUpdateReplaceNotification), 1);
    const platform::Notification replaced = counter.posted(kKLMovieTimeManagerDidUpdateReplaceNotification).first();
    EXPECT_TRUE(objectsIn(replaced, kKLMovieTimeManagerDidUpdateReplaceRemovedObjectsKey).isEmpty());
    EXPECT_EQ(objectsIn(replaced, kKLMovieTimeManagerDidUpdateReplaceAddedObjectsKey), added);
    // The general objects key carries the added objects too, so a listener that reads only that
    // key still learns what came in.
    EXPECT_EQ(objectsIn(replaced), added);
}

// The only object of track 1 moves to a new track 3 among objects on tracks
// 0 to 3; one undo puts every object back.
TEST_F(TimeManaging, MovingToANewTrackRenumbersTheOthersInOneUndoStep)
{
    QList<std::shared_ptr<KLMovieClip>> clips;
    for (qint64 track = 0; track < 4; ++track) {
        clips.append(clipOf(0, 10, track));
        manager.addTimelineObject(clips.last());
    }
    movietest::finishTurn();
    // The new track goes in ahead of the old track 3, and the emptied track 1 closes up. The clip
    // from track 2 drops to 1, the moved clip ends on 2 although 3 was asked for, and the last
    // clip stays on 3.
    manager.updateTrackIndexIsNewTrack(3, clips.at(1), true);
    EXPECT_EQ(clips.at(0)->trackIndex(), 0);
    EXPECT_EQ(clips.at(2)->trackIndex(), 1);
    EXPECT_EQ(clips.at(3)->trackIndex(), 3);
    EXPECT_EQ(clips.at(1)->trackIndex(), 2);
    // The turn is finished between the move and the undo, so the undo arrives as a later action
    // and not in the middle of the edit.
    movietest::finishTurn();
    movie->undo().undo();
    // Each clip is checked, not just the moved one, because the clip from track 2 was renumbered
    // only as a consequence and must return in the same step.
    for (qint64 track = 0; track < 4; ++track)
        EXPECT_EQ(clips.at(track)->trackIndex(), track);
}

// However many edits one turn of the event loop makes, the movie hears
// once, with everything they raised; the length follows on the next turn,
// and each completion runs once, after the refresh it joined.
TEST_F(TimeManaging, OneRefreshPerTurnWithTheUnionOfTheFlags)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
    manager.addTimelineObject(clip);
    // Adding the clip raises an update of its own. Letting that finish and clearing the record
    // leaves only what the edits below cause.
    movietest::settle();
    movie->updates.clear();
    movietest::NotificationCounter counter({ kKLMovieTimeManagerTimelineUpdateNotification,
                                             kKLMovieTimeManagerDurationDidUpdateNotification });
    manager.refresh().setShouldUpdateComposition(false);

    // The annotations start at 0 to 9 s and last one second each, so the last ends at 10 s,
    // exactly with the clip. None of them lengthens the movie, which would raise a further flag.
    for (int edit = 0; edit < 10; ++edit)
        manager.addTimelineObject(annotationOf(edit, 1));
    // Posted by hand, with the clip as sender, so that a change reported by a clip falls into the
    // same turn as the manager's own edits and has to be merged with them.
    platform::NotificationCenter::defaultCenter().post(kKLMovieClipUpdated, static_cast<const KLTimelineObject *>(clip.get()),
                                                       { { kUpdateVideoParamName, false } });
    // The completions write to this vector by reference when the turn ends, so it has to outlive
    // finishTurn(). It records the order of the calls as well as their number.
    std::vector<QString> completed;
    manager.refresh().notifyDelegate(false, [&] { completed.push_back(QStringLiteral("first")); });
    manager.refresh().notifyDelegate(false, [&] { completed.push_back(QStringLiteral("second")); });
    EXPECT_TRUE(movie->updates.isEmpty()) << "nothing before the turn ends";

    movietest::finishTurn();
    ASSERT_EQ(movie->updates.size(), 1);
    EXPECT_EQ(movie->updates.first(), (KLMovieUpdate { true, true, false, false }));
    EXPECT_EQ(counter.count(kKLMovieTimeManagerTimelineUpdateNotification), 1);
    EXPECT_EQ(completed, (std::vector<QString> { "first", "second" }));

    // Going from 10 to 15 s takes two turns: the first gives the movie its update with the
    // duration flag set, the second posts the new length. The turns are finished one at a time so
    // that the state between them can be seen.
    manager.edits().updateDuration(15, clip);
    movietest::finishTurn();
    ASSERT_EQ(movie->updates.size(), 2);
    EXPECT_TRUE(movie->updates.last().duration);
    EXPECT_EQ(counter.count(kKLMovieTimeManagerDurationDidUpdateNotification), 0) << "the length comes a turn later";
    movietest::finishTurn();
    EXPECT_EQ(counter.count(kKLMovieTimeManagerDurationDidUpdateNotification), 1);
    EXPECT_EQ(manager.canvas().getProjectCanvasTimelineObject()->duration(), 15) << "the canvas spans the movie";
}

TEST(KLMovieTimeManager, NothingReachesTheMovieWhileItLoads)
{
    // The false makes a movie that is still loading; it stays so until finishLoading() is called
    // below.
    const std::shared_ptr<TestMovie> movie = TestMovie::make({ 1920, 1080 }, false);
    KLMovieTimeManager &manager = movie->manager();
    movietest::NotificationCounter counter({ kKLMovieTimeManagerDidUpdateAddNotification });
    bool completed = false;
    manager.addTimelineObject(clipOf(0, 10));
    // A completion handed over during loading is dropped, not kept for the refresh that follows.
    // Code that must run after a load cannot rely on it.
    manager.refresh().notifyDelegate(true, [&] { completed = true; });
    movietest::settle();
    // Listeners of the notification centre do hear of additions during a load; only the updates to
    // the movie are held back.
    EXPECT_EQ(counter.count(kKLMovieTimeManagerDidUpdateAddNotification), 2) << "the clip and its bounds";
    EXPECT_TRUE(movie->updates.isEmpty());
    EXPECT_FALSE(completed) << "a load has no refresh to join";

    // Called twice on purpose: the second call must not give the movie a second update.
    manager.refresh().finishLoading();
    manager.refresh().finishLoading();
    movietest::settle();
    ASSERT_EQ(movie->updates.size(), 1);
    EXPECT_TRUE(movie->updates.first().duration);
}

TEST_F(TimeManaging, ThePlayPositionStaysWithinTheMovie)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 20);
    manager.addTimelineObject(clip);
    movietest::settle();
    // Position 18 is valid in a movie of 20 s. Once the clip is cut down to 10 s it lies past the
    // end and is pulled back to the end, not to the start.
    movie->setMovieTime(18);
    manager.edits().updateDuration(10, clip);
    movietest::settle();
    EXPECT_EQ(movie->currentTime(), 10);
}

TEST_F(TimeManaging, ThePlayerTellsWhichClipsPlay)
{
    const std::shared_ptr<KLMovieClip> first = clipOf(0, 10);
    const std::shared_ptr<KLMovieClip> camera = clipOf(5, 10, 1);
    manager.addTimelineObject(first);
    manager.addTimelineObject(camera);
    movietest::NotificationCounter counter({ kCurrentClipChangedNotification, kCurrentClipTimeNotification });
    // At 2 s the first clip begins to play, at 3 s nothing changes, and at 6 s the second clip has
    // joined: two changes of the playing clips. The time is announced for 2, 3 and 6, but not for
    // the repeated 6.
    manager.refresh().updateComposition(2);
    manager.refresh().updateComposition(3);
    manager.refresh().updateComposition(6);
    manager.refresh().updateComposition(6);
    EXPECT_EQ(counter.count(kCurrentClipChangedNotification), 2);
    EXPECT_EQ(counter.count(kCurrentClipTimeNotification), 3);
    EXPECT_EQ(counter.posted(kCurrentClipTimeNotification).last().userInfo.value(kCurrentTimeKey).toDouble(), 6);
    EXPECT_EQ(manager.refresh().currentPlayingClips(), (KLClipList { first, camera }));
}

// Removing a cut lengthens its clip: what follows on its track moves when it
// would overlap, and after one move every later object moves too.
TEST(KLMovieTimeManager, RemovingACutPushesWhatFollowsWhenItWouldOverlap)
{
    // The parent lasts 10 s with 2 s cut out, so it fills 0 to 8 until the cut goes and then 0 to
    // 10. A clip at 8 would overlap and moves to 10. The clip at 15 would not overlap even then,
    // but moves to 17 because another moved before it. Without the clip at 8 it stays at 15. The
    // annotation goes from 9 to 11 in both rows.
    const struct
    {
        bool clipAtEight;
        double laterClipStart;
        double annotationStart;
        // How many objects the notification lists before the parent. This is not the number of
        // clips that moved: it is 1 in the second row, where the later clip keeps its start.
        qsizetype changedClips;
    } cases[] = { { true, 17, 11, 2 }, { false, 15, 11, 1 } };
    for (const auto &sample : cases) {
        const std::shared_ptr<TestMovie> movie = TestMovie::make();
        KLMovieTimeManager &manager = movie->manager();
        const std::shared_ptr<KLMovieClip> parent = clipOf(0, 10);
        manager.addTimelineObject(parent);
        const auto cut = cutOf(*parent, 5, 7);
        manager.addTimelineObject(cut);
        // Stays null in the second row, so the check of its start below is guarded.
        std::shared_ptr<KLMovieClip> atEight;
        if (sample.clipAtEight) {
            atEight = clipOf(8, 5);
            manager.addTimelineObject(atEight);
        }
        const std::shared_ptr<KLMovieClip> later = clipOf(15, 5);
        const std::shared_ptr<KLMovieAnnotation> annotation = annotationOf(9, 2);
        manager.addTimelineObject(later);
        manager.addTimelineObject(annotation);
        // Made only now, so that the first notification read below comes from removing the cut and
        // not from the additions above.
        movietest::NotificationCounter counter({ kChangeCompositionNotification });

        manager.cutsAndTrims().removeCutTimelineObejcts({ cut });
        if (atEight) {
            EXPECT_EQ(atEight->start(), 10);
        }
        EXPECT_EQ(later->start(), sample.laterClipStart);
        EXPECT_EQ(annotation->start(), sample.annotationStart);
        const KLTimelineObjectList changed = objectsIn(counter.posted(kChangeCompositionNotification).first(), kChangeCompositionObjects);
        EXPECT_EQ(changed.size(), sample.changedClips + 1);
        // The clip that lost its cut is listed last, after whatever follows it.
        EXPECT_EQ(changed.last(), parent);
    }
}

// A trim made for a clip, as a drag of its edge makes it, names no clip
// itself: the clip it is applied to has its picture made anew, and again at
// the undo.
TEST_F(TimeManaging, ATrimAppliedToAClipChangesThatClipsComposition)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
    manager.addTimelineObject(clip);
    auto trim = std::make_shared<KLAddonTimelineObject>(0, 9, kKLTrimObjectType);
    // The second round passes a null trim, meaning no trim at all, which is what undoing the first
    // trim applies. The clip must be named in the notification both times, although neither the
    // parentless trim nor the null can lead to it.
    for (const std::shared_ptr<KLAddonTimelineObject> &applied : { trim, std::shared_ptr<KLAddonTimelineObject>() }) {
        // A new counter for each round, so that each is held to exactly one notification.
        movietest::NotificationCounter counter({ kChangeCompositionNotification });
        manager.cutsAndTrims().applyTrim(applied, clip, true, true);
        ASSERT_EQ(counter.count(kChangeCompositionNotification), 1) << (applied ? "trimmed" : "undone");
        EXPECT_EQ(objectsIn(counter.posted(kChangeCompositionNotification).first(), kChangeCompositionObjects),
                  KLTimelineObjectList { clip });
    }
}

TEST_F(TimeManaging, TrimsAndTheirRestoration)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
    manager.addTimelineObject(clip);
    auto trim = std::make_shared<KLAddonTimelineObject>(2, 8, kKLTrimObjectType);
    trim->setParentTimelineObjectId(clip->timelineObjectId());
    manager.addTimelineObject(trim);
    ASSERT_TRUE(clip->trim());
    movietest::NotificationCounter counter({ kKLMovieTimeManagerDidUpdateRemoveNotification, kChangeCompositionNotification });
    manager.cutsAndTrims().removeTrimObject(clip->trim(), true);
    EXPECT_FALSE(clip->trim());
    // Taking a trim away is not announced as a removed object; listeners learn of it only through
    // the clip's change of composition.
    EXPECT_EQ(counter.count(kKLMovieTimeManagerDidUpdateRemoveNotification), 0);
    EXPECT_EQ(objectsIn(counter.posted(kChangeCompositionNotification).first(), kChangeCompositionObjects),
              KLTimelineObjectList { clip });

    movietest::settle();
    // A snapshot maps a clip's identifier to its saved trim and start. The three restorations run
    // within one turn, and each starts from what the one before left, so the empty snapshot has a
    // trim and a start of 1.1 to take back.
    manager.cutsAndTrims().applyTrims({ { clip->timelineObjectId(),
                                          { { kTrimSnapshotTrimKey, QVariant::fromValue(trim) }, { kTrimSnapshotStartKey, 1.1 } } } },
                                      { clip });
    manager.cutsAndTrims().applyTrims({}, { clip });
    EXPECT_EQ(clip->start(), 0.0) << "an object the snapshot does not hold starts at 0 without trim";
    EXPECT_FALSE(clip->trim());
    manager.cutsAndTrims().applyTrims({ { clip->timelineObjectId(), { { kTrimSnapshotStartKey, 1.1 } } } }, { clip });
    // 1.1 has no exact binary form, and its nearest float differs from its nearest double. The
    // exact comparison fails if the value passes through a float anywhere.
    EXPECT_EQ(clip->start(), 1.1) << "kept exactly, never through single precision";
    // The position is moved away from the start before the turn ends, so finding it at 0
    // afterwards shows that the completions really ran.
    movie->setMovieTime(5);
    movietest::finishTurn();
    EXPECT_EQ(movie->wentToBeginning, 3) << "each restoration's completion, once";
    EXPECT_EQ(movie->currentTime(), 0);
}

TEST_F(TimeManaging, CroppingTheMovie)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
    manager.addTimelineObject(clip);
    auto zoom = std::make_shared<KLMovieZoomAnimation>();
    zoom->setParentTimelineObjectId(clip->timelineObjectId());
    zoom->setEnd(2);
    manager.addTimelineObject(zoom);
    // No canvas rectangle was set on the zoom; adding it gave it the bounds of the project, here
    // the uncropped 1920 by 1080.
    EXPECT_EQ(zoom->zoomCanvasRect(), QRectF(0, 0, 1920, 1080));

    std::vector<QString> order;
    // Declared after the list of names and so destroyed before it, because the observers write to
    // that list by reference.
    std::vector<platform::ObserverToken> tokens;
    for (const QString &name : { kKLMovieTimeManagerDimensionDidUpdateNotification, KLCompositionInstructionDidChangeNotification })
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, [&order, name](const platform::Notification &) { order.push_back(name); }));
    // Neither a crop equal to the present bounds nor one without area is a change, so neither may
    // post anything.
    manager.canvas().applyCropRectToMovieProject(QRectF(0, 0, 1920, 1080));
    manager.canvas().applyCropRectToMovieProject(QRectF(10, 10, 0, 0));
    EXPECT_TRUE(order.empty());
    manager.canvas().applyCropRectToMovieProject(QRectF(100, 50, 800, 600));
    // The order matters: listeners hear of the new dimensions before they are told that the
    // instructions changed.
    EXPECT_EQ(order, (std::vector<QString> { kKLMovieTimeManagerDimensionDidUpdateNotification, KLCompositionInstructionDidChangeNotification }));
    EXPECT_EQ(manager.finalProjectBounds(), QRectF(100, 50, 800, 600));
    // The zoom added before the crop follows it, so no zoom keeps working with the old canvas.
    EXPECT_EQ(zoom->zoomCanvasRect(), QRectF(100, 50, 800, 600));
    EXPECT_TRUE(manager.editState().isCropped());
}

// A clip is fitted to the project by its join method when it is added.
TEST(KLMovieTimeManager, ClipBoundsAreFittedToTheProject)
{
    // The project is 1920 by 1080. Media of 1280 by 720 grow by 1.5 and fill it. A square of 720
    // also grows by 1.5, limited by the height, to 1080, and is centred at (1920 - 1080) / 2 =
    // 420. The clip joined by kKLJoinCenter on layer 1 keeps its own 320 by 240 at the origin.
    const struct
    {
        QRectF media;
        quint64 join;
        quint64 layer;
        QRectF fitted;
    } cases[] = {
        { { 0, 0, 1920, 1080 }, kKLJoinNone, 0, { 0, 0, 1920, 1080 } },
        { { 0, 0, 1280, 720 }, kKLJoinFill, 0, { 0, 0, 1920, 1080 } },
        { { 0, 0, 720, 720 }, kKLJoinNone, 0, { 420, 0, 1080, 1080 } },
        { { 0, 0, 320, 240 }, kKLJoinCenter, 1, { 0, 0, 320, 240 } },
    };
    for (const auto &sample : cases) {
        const std::shared_ptr<TestMovie> movie = TestMovie::make();
        const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10, 0, sample.media);
        clip->setJoinMethod(sample.join);
        clip->setLayerIndex(sample.layer);
        movietest::NotificationCounter counter({ kClipBoundsChangeEndNotification });
        movie->manager().addTimelineObject(clip);
        EXPECT_EQ(clip->finalBounds(), sample.fitted) << sample.media.width();
        const auto bounds = movie->manager().queries().clipBoundAnnotationFor(*clip);
        ASSERT_TRUE(bounds);
        // The cast is unchecked and relies on the query returning a bounds annotation. Its
        // rectangle has to agree with the clip's own, as the same placement is held in two
        // objects.
        EXPECT_EQ(std::static_pointer_cast<KLClipBoundsObject>(bounds->annotation())->clipRect(), sample.fitted);
        EXPECT_EQ(bounds->keyTimelineObjectId(), clip->timelineObjectId());
        EXPECT_EQ(counter.count(kClipBoundsChangeEndNotification), 2);
        EXPECT_FALSE(movie->undo().canUndo()) << "the model's own placing records no undo";
    }
}

TEST(KLMovieTimeManager, TheThreeRectangleFunctions)
{
    // An origin other than zero shows which of the functions keep the first rectangle's corner and
    // which take their position from the second.
    const QRectF project(10, 20, 1920, 1080);
    const struct
    {
        QRectF a;
        QRectF b;
        // The second rectangle scaled to fit into the first, placed at the first one's corner and
        // not centred. For the square, the smaller of 1920 / 720 and 1080 / 720 is 1.5, which
        // gives 1080 by 1080 at (10, 20).
        QRectF fit;
        // The first rectangle at its own size, centred on the second. The middle of 1280 by 720 is
        // (640, 360); less half of 1920 by 1080 that gives (-320, -180), so negative corners are
        // expected.
        QRectF centred;
        // The second rectangle scaled by the smaller ratio of its own sides to the first one's,
        // placed at the first one's corner. For the square that is 720 / 1920 = 0.375, giving 270
        // by 270. In the last row the ratio is 50 / 100, so the result equals the fitted one.
        QRectF aspectCentre;
    } cases[] = {
        { project, { 0, 0, 1280, 720 }, { 10, 20, 1920, 1080 }, { -320, -180, 1920, 1080 }, { 10, 20, 853.333333333333371, 480 } },
        { project, { 0, 0, 720, 720 }, { 10, 20, 1080, 1080 }, { -600, -180, 1920, 1080 }, { 10, 20, 270, 270 } },
        { { 0, 0, 100, 100 }, { 5, 5, 200, 50 }, { 0, 0, 100, 25 }, { 55, -20, 100, 100 }, { 0, 0, 100, 25 } },
    };
    for (const auto &sample : cases) {
        EXPECT_EQ(KLMovieCanvas::aspectFitRectFor(sample.a, sample.b), sample.fit) << sample.b.width();
        EXPECT_EQ(KLMovieCanvas::centeredRectFor(sample.a, sample.b), sample.centred) << sample.b.width();
        const QRectF aspectCentre = KLMovieCanvas::aspectCenterRectFor(sample.a, sample.b);
        EXPECT_EQ(aspectCentre.topLeft(), sample.aspectCentre.topLeft()) << sample.b.width();
        // A width of 853.33... cannot be held exactly, so sizes get a tolerance while corners are
        // compared exactly.
        EXPECT_NEAR(aspectCentre.width(), sample.aspectCentre.width(), 1e-9) << sample.b.width();
        EXPECT_NEAR(aspectCentre.height(), sample.aspectCentre.height(), 1e-9) << sample.b.width();
    }
}

// A removed clip takes its bounds annotation along, and gets the same one
// back when it returns.
TEST_F(TimeManaging, AClipAndItsBoundsComeAndGoTogether)
{
    const std::shared_ptr<KLMovieClip> base = clipOf(0, 10);
    const std::shared_ptr<KLMovieClip> clip = clipOf(10, 10);
    manager.addTimelineObject(base);
    manager.addTimelineObject(clip);
    movie->setBaseClip(base);
    // Added after both clips, so the second clip's bounds are not the last annotation. Bounds that
    // merely went to the end on their return would land in another slot and fail the check below.
    manager.addTimelineObject(annotationOf(0, 5));
    const std::shared_ptr<KLMovieAnnotation> bounds = manager.queries().clipBoundAnnotationFor(*clip);
    const qsizetype slot = manager.annotationOrder().slotOfAnnotation(bounds);

    EXPECT_FALSE(manager.removeTimelineObject(manager.queries().clipBoundAnnotationFor(*base))) << "the base clip's bounds stay";
    EXPECT_FALSE(manager.removeTimelineObject(manager.canvas().getProjectCanvasTimelineObject()));
    EXPECT_TRUE(manager.removeTimelineObject(bounds)) << "removing a clip's bounds removes the clip";
    EXPECT_FALSE(manager.timelineObjects().contains(kKLClipObjectType, clip));
    EXPECT_FALSE(manager.queries().clipBoundAnnotationFor(*clip));

    manager.addTimelineObject(clip);
    // Compares pointers: the very same annotation has to come back, so anything set on it survives
    // the removal.
    EXPECT_EQ(manager.queries().clipBoundAnnotationFor(*clip), bounds);
    EXPECT_EQ(manager.annotationOrder().slotOfAnnotation(bounds), slot);
    // Counts the bounds of all clips. Two means that the returning clip did not get a second
    // annotation beside its old one, and that the base clip kept its own.
    qsizetype boundsCount = 0;
    for (const auto &annotation : manager.queries().annotations())
        boundsCount += annotation->isClipBounds();
    EXPECT_EQ(boundsCount, 2);
}

TEST_F(TimeManaging, TransitionsLinkToTheClipsAtTheirEnds)
{
    const std::shared_ptr<KLMovieClip> outgoing = clipOf(0, 10);
    manager.addTimelineObject(outgoing);
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setInstructionID(QStringLiteral("T1"));
    auto ending = std::make_shared<KLMovieTransitionObject>();
    // The shared instruction identifier ties the two halves of a transition together, and the
    // parent identifier tells which clip the ending half belongs to. Both are set before the
    // instruction is added, since adding it is what puts the half into the clip.
    ending->setInstructionID(QStringLiteral("T1"));
    ending->setAlignmentType(KLMovieTransitionObject::kEndAlignment);
    ending->setParentTimelineObjectId(outgoing->timelineObjectId());
    instruction->setEndTransition(ending);
    manager.addTimelineObject(instruction);
    EXPECT_EQ(outgoing->transitions(), (QList<std::shared_ptr<KLMovieTransitionObject>> { ending }));

    const std::shared_ptr<KLMovieClip> incoming = clipOf(10, 10);
    auto beginning = std::make_shared<KLMovieTransitionObject>();
    beginning->setInstructionID(QStringLiteral("T1"));
    beginning->setAlignmentType(KLMovieTransitionObject::kBeginAlignment);
    // The other route: this half arrives with its clip instead of with the instruction. The
    // instruction is already in the project, so adding the clip has to find it by identifier and
    // complete the link.
    incoming->addTransition(beginning);
    manager.addTimelineObject(incoming);
    EXPECT_EQ(instruction->beginTransition(), beginning);
    EXPECT_EQ(ending->secondaryClipId(), incoming->timelineObjectId());
    // At 9 s the incoming clip plays, behind the transition's lead-in; it
    // stops as the transition goes, though the time stands still.
    beginning->setDuration(2);
    ending->setDuration(2);
    // The incoming clip starts at 10 s, so at 9 s it can count as playing only because of the
    // transition.
    manager.refresh().updateComposition(9);
    EXPECT_EQ(manager.refresh().currentPlayingClips(), (KLClipList { outgoing, incoming }));
    movietest::NotificationCounter counter({ kCurrentClipChangedNotification });
    // No new time is given after this. The playing clips are worked out again for the 9 s given
    // last, both when the instruction goes and when it returns.
    manager.removeTimelineObject(instruction);
    EXPECT_EQ(manager.refresh().currentPlayingClips(), (KLClipList { outgoing }));
    EXPECT_EQ(counter.count(kCurrentClipChangedNotification), 1);
    manager.addTimelineObject(instruction);
    EXPECT_EQ(manager.refresh().currentPlayingClips(), (KLClipList { outgoing, incoming }));

    manager.removeTimelineObject(incoming);
    // The instruction stays in the project without its second clip, so both references to that
    // clip have to be cleared.
    EXPECT_FALSE(instruction->beginTransition());
    EXPECT_TRUE(ending->secondaryClipId().isEmpty());
}

TEST_F(TimeManaging, EditsOfSoundAndTimes)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
    manager.addTimelineObject(clip);
    movietest::settle();
    const std::shared_ptr<KLAudioTrack> audio = movietest::audioOf(*clip, 0, 10);
    manager.addTimelineObject(audio);
    movietest::NotificationCounter counter({ kChangeCompositionNotification });
    manager.edits().changeVolume(0.5f, audio);
    ASSERT_EQ(counter.count(kChangeCompositionNotification), 1);
    const QVariantMap info = counter.posted(kChangeCompositionNotification).first().userInfo;
    // The notification names the clip to which the sound belongs, not the audio track that was
    // edited.
    EXPECT_EQ(info.value(kChangeCompositionObjects).value<KLTimelineObjectList>(), KLTimelineObjectList { clip });
    // Both flags are expected to be off for a change of volume. A missing key would read as false
    // too, so these checks do not show that the keys were sent.
    EXPECT_FALSE(info.value(kUpdateComposionParamName).toBool());
    EXPECT_FALSE(info.value(kUpdateVideoParamName).toBool());

    movietest::settle();
    manager.refresh().setShouldUpdateComposition(false);
    // The movie lasts 10 s. An annotation that ends at 8 leaves the composition as it is, while
    // one that ends at 12 outlasts it and asks for a new one.
    manager.addTimelineObject(annotationOf(0, 8));
    EXPECT_FALSE(manager.refresh().shouldUpdateComposition()) << "ends within the movie as it plays";
    manager.addTimelineObject(annotationOf(0, 12));
    EXPECT_TRUE(manager.refresh().shouldUpdateComposition()) << "ends after it";

    counter.clear();
    manager.edits().updateDuration(10.0004, clip);
    EXPECT_EQ(counter.count(kChangeCompositionNotification), 0) << "the same length to the millisecond";
    movietest::settle();
    // Both times differ from the present ones by less than half a millisecond, so the edit counts
    // as none and leaves no undo step behind.
    manager.edits().updateStartTime(0.0002, 10.0003, clip);
    EXPECT_FALSE(movie->undo().canUndo());
    manager.edits().updateStartTime(1, 11, clip);
    EXPECT_TRUE(movie->undo().canUndo());
    movietest::finishTurn();
    movie->undo().undo();
    // The comparison is exact, so it would also fail if the ignored edit had stored its 0.0002 and
    // the undo had gone back to that.
    EXPECT_EQ(clip->start(), 0);
}

TEST_F(TimeManaging, QueriesInClipOrderAndByTime)
{
    const auto a = clipOf(5, 1, 1);
    const auto b = clipOf(8, 1, 0);
    const auto c = clipOf(2, 1, 0);
    const auto d = clipOf(5, 2, 1);
    for (const auto &clip : { a, b, c, d })
        manager.addTimelineObject(clip);
    // Sorted by track, then by start, and in order of addition where both are equal: c at 2 and b
    // at 8 on track 0, then a and d, which both start at 5 on track 1.
    EXPECT_EQ(manager.queries().movieClips(), (KLClipList { c, b, a, d }));
    EXPECT_EQ(manager.queries().lastMovieClipForTrack(1), d);
    // Clip a runs from 5 to 6 and still counts at 6, so the end of a clip belongs to it.
    EXPECT_EQ(manager.queries().clipsAtPlayTime(6), (KLClipList { a, d }));
    EXPECT_EQ(manager.queries().clipAtTime(5, 1), a);
    // Kinds of which nothing is stored answer with an empty list.
    EXPECT_TRUE(manager.queries().movieTimelineObjectsOfType(kKLBackgroundMusicObjectType).isEmpty());
    EXPECT_TRUE(manager.queries().movieTimelineObjectsOfType(kKLVolumeLevelObjectType).isEmpty());

    const auto audio = movietest::audioOf(*a, 0, 1);
    audio->setTimelineObjectId(a->timelineObjectId());
    manager.addTimelineObject(audio);
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(a->timelineObjectId()), a) << "a clip before an audio clip";
    // Of two clips of one identifier, the one listed first; an identifier
    // changed after the object was stored finds it by its new one only.
    d->setTimelineObjectId(b->timelineObjectId());
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(b->timelineObjectId()), b);
    d->setStart(1);
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(b->timelineObjectId()), b) << "a lower track first";
    c->setTimelineObjectId(b->timelineObjectId());
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(b->timelineObjectId()), c) << "an earlier start first";
    const QString former = audio->timelineObjectId();
    // While both shared one identifier the clip hid the audio. The new name must find the audio,
    // and the former one must go on finding the clip.
    audio->setTimelineObjectId(QStringLiteral("renamed"));
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(QStringLiteral("renamed")), audio);
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(former), a);
    // Objects stored after a question are found by the identifiers they came
    // with, and by the ones they are given after that.
    const auto e = clipOf(30, 1, 0);
    e->setTimelineObjectId(QStringLiteral("late"));
    manager.addTimelineObject(e);
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(QStringLiteral("late")), e);
    const auto f = clipOf(40, 1, 0);
    manager.addTimelineObject(f);
    f->setTimelineObjectId(QStringLiteral("later"));
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(QStringLiteral("later")), f);
    EXPECT_EQ(manager.queries().timelineObjectWithIdentifier(QStringLiteral("late")), e);

    auto instruction = [](const QString &identifier) {
        auto made = std::make_shared<KLMovieTransitionInstruction>();
        made->setInstructionID(identifier);
        return made;
    };
    const auto firstT = instruction(QStringLiteral("T"));
    const auto secondT = instruction(QStringLiteral("T"));
    manager.addTimelineObject(firstT);
    manager.addTimelineObject(secondT);
    // Instructions go the other way from clips: of two with the same identifier, the one added
    // last is found.
    EXPECT_EQ(manager.queries().timelineInstructionWithInstructionIdentifier(QStringLiteral("T")), secondT);

    // Starts at 1.0004 and ends at 2.0. At 1.0 it counts as shown because the times agree to the
    // millisecond, and at 2.0 because the end is included; at 2.001 it is over.
    const auto shown = annotationOf(1.0004, 0.9996);
    manager.addTimelineObject(shown);
    EXPECT_TRUE(manager.queries().annotationsAtTime(1.0).contains(shown));
    EXPECT_TRUE(manager.queries().annotationsAtTime(2.0).contains(shown));
    EXPECT_FALSE(manager.queries().annotationsAtTime(2.001).contains(shown));
}

TEST_F(TimeManaging, WhatCompositionCutsOutOfAClip)
{
    // Placed at 20 s so that clip time and movie time differ. The expected spans are in clip time,
    // starting from 0.
    const std::shared_ptr<KLMovieClip> clip = clipOf(20, 10);
    manager.addTimelineObject(clip);
    auto spans = [&] {
        QList<QPair<double, double>> result;
        for (const auto &cut : manager.queries().effectiveCutObjects(*clip))
            result.append({ cut->start(), cut->duration() });
        return result;
    };
    EXPECT_TRUE(spans().isEmpty());
    clip->setTrim(std::make_shared<KLAddonTimelineObject>(2, 8, kKLTrimObjectType));
    // A trim that keeps 2 to 8 of the 10 s is answered as two cuts, one for each end it drops.
    EXPECT_EQ(spans(), (QList<QPair<double, double>> { { 0, 2 }, { 8, 2 } }));
    const auto inside = cutOf(*clip, 3, 4);
    const auto across = cutOf(*clip, 7, 9);
    const auto within = cutOf(*clip, 7.5, 8.5);
    for (const auto &cut : { inside, across, within })
        manager.addTimelineObject(cut);
    // The cut from 7 to 9 is shortened to end at 8, where the trim already removes the rest. The
    // one from 7.5 to 8.5 then lies inside it and adds nothing. The spans come out sorted and
    // without overlap.
    EXPECT_EQ(spans(), (QList<QPair<double, double>> { { 0, 2 }, { 3, 1 }, { 7, 1 }, { 8, 2 } }));
    EXPECT_EQ(manager.queries().effectiveCutObjects(*clip).at(1), inside) << "a cut inside the trim is the clip's own";

    // This trim belongs to the whole project and counts in movie time: it keeps 0 to 15, while the
    // clip plays from 20 to 30. The clip's own trim and cuts are cleared next so that only this
    // one acts.
    manager.setTimelineTrim(std::make_shared<KLMovieTimelineObject>(0, 15, kKLTrimObjectType));
    clip->setTrim(nullptr);
    clip->clearAllCuts();
    EXPECT_EQ(spans(), (QList<QPair<double, double>> { { 0, 10 } })) << "a clip after the kept span is cut whole";
    manager.setTimelineTrim(std::make_shared<KLMovieTimelineObject>(40, 50, kKLTrimObjectType));
    EXPECT_EQ(spans(), (QList<QPair<double, double>> { { 0, 10 } })) << "so is one before it";
    manager.setTimelineTrim(std::make_shared<KLMovieTimelineObject>(25, 50, kKLTrimObjectType));
    // Keeping starts at 25 s in the movie, which is 25 - 20 = 5 s into the clip, so its first 5 s
    // are cut.
    EXPECT_EQ(spans(), (QList<QPair<double, double>> { { 0, 5 } })) << "the kept span begins inside the clip";
}

TEST(KLMovieTimeManager, WhatMakesAProjectEdited)
{
    const struct
    {
        const char *change;
        // Given both the manager and the clip, because some changes go through the manager while
        // others are set directly on the clip and must be noticed all the same.
        std::function<void(KLMovieTimeManager &, KLMovieClip &)> make;
        bool edited;
    } cases[] = {
        { "nothing", [](KLMovieTimeManager &, KLMovieClip &) {}, false },
        { "a second clip", [](KLMovieTimeManager &manager, KLMovieClip &) { manager.addTimelineObject(clipOf(10, 5)); }, true },
        { "a cut", [](KLMovieTimeManager &manager, KLMovieClip &clip) { manager.addTimelineObject(cutOf(clip, 1, 2)); }, true },
        { "a trim", [](KLMovieTimeManager &, KLMovieClip &clip) { clip.setTrim(std::make_shared<KLAddonTimelineObject>(1, 5, kKLTrimObjectType)); }, true },
        { "an annotation", [](KLMovieTimeManager &manager, KLMovieClip &) { manager.addTimelineObject(annotationOf(0, 1)); }, true },
        { "a crop", [](KLMovieTimeManager &manager, KLMovieClip &) { manager.canvas().applyCropRectToMovieProject(QRectF(0, 0, 10, 10)); }, true },
        { "a resize", [](KLMovieTimeManager &, KLMovieClip &clip) { clip.setFinalBounds(QRectF(0, 0, 10, 10)); }, true },
        { "a quieter sound", [](KLMovieTimeManager &manager, KLMovieClip &clip) {
             const auto audio = movietest::audioOf(clip, 0, 10);
             manager.addTimelineObject(audio);
             // Set after the track was added. Even 0.999 counts as an edit, while the row below
             // adds the same track untouched and leaves the project unedited.
             audio->setVolume(0.999);
         },
          true },
        { "a sound as recorded", [](KLMovieTimeManager &manager, KLMovieClip &clip) { manager.addTimelineObject(movietest::audioOf(clip, 0, 10)); }, false },
        { "background music", [](KLMovieTimeManager &manager, KLMovieClip &) { manager.addTimelineObject(std::make_shared<KLBackGroundAudioTrack>()); }, true },
        { "a transition", [](KLMovieTimeManager &manager, KLMovieClip &) { manager.addTimelineObject(std::make_shared<KLMovieTransitionInstruction>()); }, true },
    };
    for (const auto &sample : cases) {
        const std::shared_ptr<TestMovie> movie = TestMovie::make();
        const std::shared_ptr<KLMovieClip> clip = clipOf(0, 10);
        movie->manager().addTimelineObject(clip);
        sample.make(movie->manager(), *clip);
        EXPECT_EQ(movie->manager().editState().isEdited(), sample.edited) << sample.change;
    }
}

TEST_F(TimeManaging, ClearingKeepsTheFirstClipBare)
{
    const std::shared_ptr<KLMovieClip> first = clipOf(0, 10);
    const std::shared_ptr<KLMovieClip> second = clipOf(10, 10);
    manager.addTimelineObject(first);
    manager.addTimelineObject(second);
    movie->setBaseClip(first);
    // The second clip is already in the project here; otherwise its cut would be refused and
    // first() would be called on an empty list.
    KLTimelineObjectList expected { manager.addTimelineObject(cutOf(*second, 1, 2)).first(), second };
    manager.addTimelineObject(cutOf(*first, 1, 2));
    for (int index = 0; index < 3; ++index)
        expected += manager.addTimelineObject(annotationOf(index, 1));
    expected += manager.addTimelineObject(std::make_shared<KLBackGroundAudioTrack>());
    movietest::NotificationCounter counter({ kKLMovieTimeManagerDidUpdateRemoveNotification });

    manager.editState().clearAll();
    EXPECT_EQ(manager.queries().movieClips(), KLClipList { first });
    EXPECT_TRUE(first->cuts().isEmpty());
    // The last notification is the one that holds the full list of what was cleared.
    const KLTimelineObjectList removed = objectsIn(counter.posted(kKLMovieTimeManagerDidUpdateRemoveNotification).last());
    // Six objects are expected: the second clip, its cut, three annotations and the music. With
    // the first clip's cut that makes seven, which leaves no place for the second clip's bounds
    // annotation.
    EXPECT_EQ(removed.size(), expected.size() + 1) << "and the first clip's cut";
    for (const auto &object : expected)
        EXPECT_TRUE(removed.contains(object));
    EXPECT_FALSE(manager.editState().isEdited());
}

TEST_F(TimeManaging, ProjectsOfOlderVersionsAreLaidOutAgain)
{
    QList<std::shared_ptr<KLMovieClip>> clips;
    for (const double length : { 5.0, 3.0, 4.0 }) {
        clips.append(clipOf(0, length));
        manager.addAnyTimelineObject(clips.last(), false);
    }
    // The identifiers are emptied only after the clips are stored, which leaves the project
    // holding clips that cannot be told apart by identifier.
    for (const auto &clip : clips)
        clip->setTimelineObjectId({});
    manager.editState().supportBackwardCompatibility();
    QList<double> starts;
    for (const auto &clip : clips) {
        starts.append(clip->start());
        EXPECT_TRUE(clip->isOldMovieDocument());
        EXPECT_FALSE(clip->timelineObjectId().isEmpty());
        EXPECT_TRUE(manager.queries().clipBoundAnnotationFor(*clip));
    }
    // The clips all started at 0 and are laid end to end in the order they were added: 0, then 0 +
    // 5 = 5, then 5 + 3 = 8.
    EXPECT_EQ(starts, (QList<double> { 0, 5, 8 }));
    EXPECT_EQ(movie->olderProjectClips.size(), 3);
}

TEST_F(TimeManaging, AnnotationOrderAndRows)
{
    manager.removeAllTimelineObjectsOfType(kKLAnnotationObjectType);
    ASSERT_EQ(manager.queries().annotations().size(), 1) << "the canvas stays";
    // Slots 1 to 8 after the canvas; 2, 5 and 7 are shown now, 6 is not.
    QList<std::shared_ptr<KLMovieAnnotation>> annotations;
    for (int slot = 1; slot < 9; ++slot) {
        const bool shown = slot == 2 || slot == 5 || slot == 7;
        // Those meant to be shown cover the present position at 0; the others start only at 50.
        // Index 0 of this list is slot 1, as the canvas holds slot 0.
        annotations.append(annotationOf(shown ? 0 : 50, 10));
        manager.addTimelineObject(annotations.last());
    }
    // The shown annotations change places among their own slots only: the one from 5 goes to 2,
    // the one from 7 to 5, and the raised one takes 7. Slot 6 keeps its annotation, since what is
    // not shown now does not take part.
    manager.annotationOrder().bringAnnotationTopmost(annotations.at(1)->annotation().get());
    const KLTimelineObjectList order = manager.timelineObjects().list(kKLAnnotationObjectType);
    EXPECT_EQ(order.at(2), annotations.at(4));
    EXPECT_EQ(order.at(5), annotations.at(6));
    EXPECT_EQ(order.at(7), annotations.at(1));
    EXPECT_EQ(order.at(6), annotations.at(5));
    EXPECT_TRUE(annotations.at(1)->isTopmost());

    // A separate movie, so that the annotations above take up no rows.
    const std::shared_ptr<TestMovie> rowsMovie = TestMovie::make();
    const auto early = annotationOf(0, 10);
    const auto middle = annotationOf(5, 10);
    const auto late = annotationOf(8, 12);
    for (const auto &annotation : { early, middle, late })
        rowsMovie->manager().addTimelineObject(annotation);
    // The three run from 0 to 10, 5 to 15 and 8 to 20. Each overlaps both others, so no two can
    // share a row.
    const QMap<int, KLMovieAnnotationList> rows = rowsMovie->manager().annotationOrder().createAnnotationTrackDictionary();
    EXPECT_EQ(rows.value(0), KLMovieAnnotationList { early });
    EXPECT_EQ(rows.value(1), KLMovieAnnotationList { middle });
    EXPECT_EQ(rows.value(2), KLMovieAnnotationList { late });
    EXPECT_TRUE(rowsMovie->manager().annotationOrder().movieAnnotationsOfType(8).isEmpty());
    EXPECT_EQ(rowsMovie->manager().annotationOrder().movieAnnotationsOfType(0).size(), 3);
    EXPECT_EQ(rowsMovie->manager().annotationOrder().processAnnotationsOfTypeCallout(), (QMap<int, int> { { 0, 0 }, { 1, 0 }, { 2, 0 } }));
}

// A clip's annotations are those that start while it plays.
TEST_F(TimeManaging, AClipsAnnotationsAreThoseStartingWhileItPlays)
{
    const std::shared_ptr<KLMovieClip> first = clipOf(0, 10);
    const std::shared_ptr<KLMovieClip> second = clipOf(10, 10);
    manager.addTimelineObject(first);
    manager.addTimelineObject(second);
    // Starts at 12, within the second clip's 10 to 20. The other starts at 3, while the first clip
    // plays, although it is added later.
    const auto during = annotationOf(12, 3);
    const auto before = annotationOf(3, 3);
    manager.addTimelineObject(during);
    manager.addTimelineObject(before);
    EXPECT_TRUE(second->annotations().contains(during));
    EXPECT_FALSE(second->annotations().contains(before));
    EXPECT_TRUE(first->annotations().contains(before));
}

TEST_F(TimeManaging, CutsAndTrimsMadeFromAMarkedRange)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(3, 10);
    manager.addTimelineObject(clip);
    const KLTimelineObjectList cuts
        = manager.cutsAndTrims().generateCutObjectsInTimeRange(KLMovieTimelineObject(4, 6, 0), { clip });
    ASSERT_EQ(cuts.size(), 1);
    // The range is in movie time and the cut in clip time: 4 to 6 on a clip that starts at 3
    // becomes 1 to 3.
    EXPECT_EQ(cuts.first()->start(), 1);
    EXPECT_EQ(cuts.first()->duration(), 2);

    const std::shared_ptr<KLMovieClip> trimmed = clipOf(0, 10, 1);
    manager.addTimelineObject(trimmed);
    auto trim = manager.cutsAndTrims().generateTrimObjectWithRange(KLMovieTimelineObject(2, 12, 0), trimmed);
    ASSERT_TRUE(trim);
    EXPECT_EQ(trim->start(), 2);
    // The range runs to 12 but the clip ends at 10, so the trim stops there.
    EXPECT_EQ(trim->end(), 10);
    const std::shared_ptr<KLMovieClip> neighbour = clipOf(0, 3, 1);
    manager.addTimelineObject(neighbour);
    // The neighbour fills 0 to 3 on the same track, so the same range now gives a trim that starts
    // at 3 instead of 2.
    trim = manager.cutsAndTrims().generateTrimObjectWithRange(KLMovieTimelineObject(2, 12, 0), trimmed);
    EXPECT_EQ(trim->start(), 3) << "pulled back to the neighbour's end";

    testsupport::LogCapture log;
    // The clip ends at 10, before the range begins at 20. The answer is null, so callers have to
    // check for it.
    EXPECT_FALSE(manager.cutsAndTrims().generateTrimObjectWithRange(KLMovieTimelineObject(20, 30, 0), trimmed))
        << "a range after the clip would give a trim of negative length";

    auto range = manager.cutsAndTrims().generateTimeRangeFromAddonTimelineObject(*std::static_pointer_cast<KLAddonTimelineObject>(cuts.first()));
    EXPECT_EQ(range->start(), 0) << "a cut no project holds has no parent";
    // Once the cut is stored, its parent can be found and its times can be turned back into movie
    // time: 3 + 1 = 4 and 3 + 3 = 6, the range it was made from.
    manager.addTimelineObject(cuts.first());
    range = manager.cutsAndTrims().generateTimeRangeFromAddonTimelineObject(*std::static_pointer_cast<KLAddonTimelineObject>(cuts.first()));
    EXPECT_EQ(range->start(), 4);
    EXPECT_EQ(range->end(), 6);
}

TEST_F(TimeManaging, LengthsCountWhatPlaysAMillisecondOrMore)
{
    const std::shared_ptr<KLMovieClip> clip = clipOf(0, 0.0004);
    manager.addTimelineObject(clip);
    EXPECT_EQ(manager.queries().playerDuration(), 0);
    // Half a millisecond is the least length that counts. It is answered as it stands, not rounded
    // up to 0.001.
    clip->setDuration(0.0005);
    EXPECT_EQ(manager.queries().playerDuration(), 0.0005);
    manager.addTimelineObject(clipOf(10, 15));
    // The end of the last clip, 10 + 15 = 25, and not the sum of the lengths: the gap before that
    // clip is included.
    EXPECT_EQ(manager.queries().originalDuration(), 25);
    manager.addTimelineObject(annotationOf(20, 10));
    // The annotation ends at 20 + 10 = 30, after the last clip, and the player's length reaches to
    // its end.
    EXPECT_EQ(manager.queries().playerDuration(), 30);
}

TEST_F(TimeManaging, CameraClipsAndCoveredObjects)
{
    const auto screen = clipOf(0, 10);
    screen->setAsset(std::make_shared<KLAsset>(QStringLiteral("/doc/Original/Screen.mov"), KLAsset::kVideoAsset));
    const auto elsewhere = clipOf(0, 10, 1);
    elsewhere->setLayerIndex(1);
    // The same file name as the camera clip below, but in another folder than the screen
    // recording. It is also added first and on a lower track, so a search by name alone would find
    // this one instead.
    elsewhere->setAsset(std::make_shared<KLAsset>(QStringLiteral("/other/Webcam_1.mov"), KLAsset::kVideoAsset));
    const auto camera = clipOf(0, 10, 2);
    camera->setLayerIndex(1);
    camera->setAsset(std::make_shared<KLAsset>(QStringLiteral("/doc/Original/Webcam_1.mov"), KLAsset::kVideoAsset));
    for (const auto &clip : { screen, elsewhere, camera })
        manager.addTimelineObject(clip);
    EXPECT_EQ(manager.queries().getCameraClipForClip(*screen), camera);

    const auto audio = movietest::audioOf(*screen, 0, 10);
    manager.addTimelineObject(audio);
    const KLMovieTimelineObject range(2, 4, 0);
    // The other two clips cover 2 to 4 s as well but lie on tracks 1 and 2, so only the clip of
    // track 0 is answered. The audio is left out here and has a query of its own.
    EXPECT_EQ(manager.queries().primaryTimelineObjectsCoveringTimelineObject(range, 0), KLPrimaryObjectList { screen });
    EXPECT_EQ(manager.queries().audioTrackTimelineObjectsCoveringTimelineObject(range, 0), KLAudioTrackList { audio });
}
