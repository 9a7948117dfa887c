/*
 * Runs edits through the timeline's edit container and compares the whole model, as text, before
 * the edit, after it, after undo and after redo. The fixture sets the order: place objects, call
 * ready, make one edit, call edited, then undoAndRedo, which relies on the two dumps and the
 * emptied undo stack of the earlier calls. The container and the movie share one undo manager, so
 * the movie's stack shows whether an edit was recorded and as how many steps. Tests that make a
 * second edit reset the stack, the update list and the first dump by hand.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/undo/KLUndoManager.h"

#include "testsupport/LogCapture.h"
#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <gtest/gtest.h>

using movietest::annotationOf;
using movietest::clipOf;
using movietest::dumpModel;
using movietest::TestMovie;

namespace {

// A movie, its edit container on the movie's undo manager, and the dumps
// of the model around one edit.
class Editing : public ::testing::Test
{
protected:
    // The container must use the movie's own undo manager, because the checks look at the movie's
    // stack and would miss steps recorded elsewhere.
    Editing()
    {
        container.setMovie(movie);
        container.setUndoManager(movie->undoManager());
    }

    KLMovieTimeManager &manager() { return movie->manager(); }

    // Adds without undo, as a project is read.
    template<typename Object>
    std::shared_ptr<Object> placed(std::shared_ptr<Object> object, const QString &identifier = {})
    {
        // An identifier is set before the object joins the manager, and only on a primary object.
        // For other kinds the cast gives null and the identifier is ignored; an empty one leaves
        // the object's own.
        if (auto primary = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(object); primary && !identifier.isEmpty())
            primary->setTimelineObjectId(identifier);
        manager().addTimelineObject(object);
        return object;
    }

    // Goes straight to the manager, past the container, so the cut belongs to the starting state
    // and is not the edit under test.
    std::shared_ptr<KLAddonTimelineObject> placedCut(const KLPrimaryTimelineObject &parent, double start, double end)
    {
        auto cut = movietest::cutOf(parent, start, end);
        manager().addTimelineObject(cut);
        return cut;
    }

    // The model is ready: what was placed so far is the state before the edit.
    void ready()
    {
        // Settling comes first: work still pending from the placing would otherwise reach the undo
        // stack, the update list or the model after they were reset.
        movietest::settle();
        movie->undo().removeAllActions();
        movie->updates.clear();
        before = dumpModel(manager());
    }

    // Ends the edit's turn: one refresh of the movie, then the state after.
    void edited()
    {
        // The updates are counted before settling, so that anything the settling brings does not
        // count towards the edit's own turn.
        movietest::finishTurn();
        EXPECT_EQ(movie->updates.size(), 1) << "one refresh for the turn of the edit";
        movietest::settle();
        after = dumpModel(manager());
        // Without a difference between the two dumps, the later comparisons after undo and redo
        // would pass for an edit that did nothing.
        EXPECT_NE(after, before) << "the edit changed something";
        EXPECT_TRUE(movie->undo().canUndo());
    }

    // Undo gives back the state before, redo the state after, each in one step.
    void undoAndRedo()
    {
        // Drops the refresh of the edit, so the count below is that of the undo alone.
        movie->updates.clear();
        movie->undo().undo();
        movietest::finishTurn();
        EXPECT_EQ(movie->updates.size(), 1) << "one refresh for the undo";
        movietest::settle();
        EXPECT_EQ(dumpModel(manager()), before);
        // This proves a single step only if the stack was empty before the edit, which ready or
        // removeAllActions has to see to.
        EXPECT_FALSE(movie->undo().canUndo()) << "the edit was one step";
        // The redo is not taken back, so whatever a test does next starts from the edited model
        // with one step on the stack.
        movie->undo().redo();
        movietest::settle();
        EXPECT_EQ(dumpModel(manager()), after);
        EXPECT_FALSE(movie->undo().canRedo());
    }

    // Comes before the container, so the container is destroyed first.
    std::shared_ptr<TestMovie> movie = TestMovie::make();
    KLTimelineObjectContainer container;
    QString before;
    QString after;
};

} // namespace

// An annotation takes a track of its own: what lies on it and above moves up.
TEST_F(Editing, AddingAnAnnotationShiftsTheTracksAbove)
{
    QList<std::shared_ptr<KLMovieClip>> clips;
    for (qint64 track = 0; track < 4; ++track)
        clips.append(placed(clipOf(0, 10, track), QStringLiteral("clip%1").arg(track)));
    ready();

    // The annotation goes to track 2. The clips on 2 and 3 move to 3 and 4, while the one on 1,
    // below it, keeps its place.
    container.addTimelineObject(annotationOf(2, 3, 2));
    edited();
    EXPECT_EQ(clips.at(1)->trackIndex(), 1);
    EXPECT_EQ(clips.at(2)->trackIndex(), 3);
    EXPECT_EQ(clips.at(3)->trackIndex(), 4);
    undoAndRedo();

    // A clip added to the occupied track 1 joins it from 10 s on, so the clip already moved to 3
    // stays there.
    container.addTimelineObject(clipOf(10, 5, 1));
    movietest::settle();
    EXPECT_EQ(clips.at(2)->trackIndex(), 3) << "a clip moves nothing";
}

// The only object of a track goes: the track closes, in the same step.
TEST_F(Editing, RemovingTheOnlyObjectOfATrackClosesIt)
{
    placed(clipOf(0, 10, 0), QStringLiteral("base"));
    const auto alone = placed(annotationOf(1, 3, 1), QStringLiteral("alone"));
    const auto second = placed(clipOf(0, 10, 2), QStringLiteral("second"));
    const auto third = placed(annotationOf(4, 2, 3), QStringLiteral("third"));
    // Shares track 0 with the base clip, so track 1 is the one left empty by the removal. What lay
    // on 2 and 3 then moves down to 1 and 2.
    placed(annotationOf(8, 1, 0), QStringLiteral("later"));
    ready();

    container.removeTimelineObject(alone);
    edited();
    EXPECT_EQ(second->trackIndex(), 1);
    EXPECT_EQ(third->trackIndex(), 2);
    EXPECT_FALSE(manager().timelineObjects().contains(kKLAnnotationObjectType, alone));
    undoAndRedo();
}

// A clip goes with its sound, the sound's levels, its zooms and its cuts;
// undo brings it back once, with all of them and its one bounds annotation.
TEST_F(Editing, RemovingAClipTakesItsDependantsAndUndoBringsThemBack)
{
    // Other clips have to stay behind, because the last clip of a movie is not removed.
    placed(clipOf(0, 10), QStringLiteral("base"));
    const auto clip = placed(clipOf(10, 20), QStringLiteral("clip"));
    const auto follower = placed(clipOf(30, 5), QStringLiteral("follower"));
    // The index is that of the sound within the clip's asset. Two sounds with two levels each make
    // sure that undo restores several of a kind.
    for (qint64 index = 0; index < 2; ++index) {
        const auto audio = placed(movietest::audioOf(*clip, index, 20), QStringLiteral("audio%1").arg(index));
        placed(movietest::levelFor(*audio, 2, 4, 0.5f));
        placed(movietest::levelFor(*audio, 6, 9, 0.25f));
    }
    for (const double start : { 1.0, 5.0 }) {
        auto zoom = std::make_shared<KLMovieZoomAnimation>();
        // A zoom is tied to its clip by identifier and not by pointer, so the clip must already
        // have its final one.
        zoom->setParentTimelineObjectId(clip->timelineObjectId());
        zoom->setStart(start);
        zoom->setDuration(2);
        zoom->setZoomValue(2.5);
        placed(zoom);
    }
    placedCut(*clip, 3, 4);
    placedCut(*clip, 12, 15);
    placed(annotationOf(1, 2), QStringLiteral("note"));
    ready();

    container.removeTimelineObject(clip);
    edited();
    EXPECT_FALSE(manager().timelineObjects().contains(kKLClipObjectType, clip));
    EXPECT_TRUE(manager().queries().audioTracksOfClip(*clip).isEmpty());
    EXPECT_FALSE(manager().queries().clipBoundAnnotationFor(*clip));
    // The base and the follower remain.
    EXPECT_EQ(manager().queries().movieClips().size(), 2);
    undoAndRedo();
    // undoAndRedo ends with the redo, so the follower is read here with the clip gone again.
    EXPECT_EQ(follower->start(), 30) << "removing the clip's cuts pushed its follower, the undo put it back";
}

TEST_F(Editing, TheLastClipIsNeverRemoved)
{
    const auto only = placed(clipOf(0, 10), QStringLiteral("only"));
    ready();
    // Both ways to lose a clip are tried on the same one: its direct removal, and a cut over the
    // whole 0 to 10 it plays.
    container.removeTimelineObject(only);
    container.addCutObjectWithRange(KLMovieTimelineObject(0, 10, 0), { only });
    movietest::settle();
    EXPECT_TRUE(manager().timelineObjects().contains(kKLClipObjectType, only));
}

// A cut over what plays of an object removes the object in the same step;
// one a millisecond short of either end leaves it.
TEST_F(Editing, ACutCoveringAWholeClipRemovesIt)
{
    placed(clipOf(0, 10), QStringLiteral("base"));
    // Starts at 10 and lasts 8 s, so it plays to 18. The base clip keeps it from being the last
    // one, which would be kept regardless.
    const auto covered = placed(clipOf(10, 8, 1), QStringLiteral("covered"));
    ready();

    // One gesture of two cuts, as the timeline makes it.
    movie->undo().beginUndoGrouping();
    // The first cut spares the clip's first millisecond, the second its last.
    container.addCutObjectWithRange(KLMovieTimelineObject(10.001, 18, 0), { covered });
    container.addCutObjectWithRange(KLMovieTimelineObject(10, 17.999, 0), { covered });
    movie->undo().endUndoGrouping();
    movietest::settle();
    EXPECT_TRUE(manager().timelineObjects().contains(kKLClipObjectType, covered));
    // One undo takes back both cuts, because they were made inside one group.
    movie->undo().undo();
    movietest::settle();
    // The second half reuses the dump taken by ready, so it can only go on if the undo gave back
    // exactly that state.
    ASSERT_EQ(dumpModel(manager()), before);
    movie->undo().removeAllActions();
    movie->updates.clear();

    container.addCutObjectWithRange(KLMovieTimelineObject(10, 18, 0), { covered });
    edited();
    EXPECT_FALSE(manager().timelineObjects().contains(kKLClipObjectType, covered));
    undoAndRedo();
}

// A recording's camera clip is linked to its screen clip: a range cut out
// of the screen, its trim and its removal are made to the camera clip too,
// in the same step of undo; clips of other links or of none are left as
// they are, and the camera clip edited alone leaves the screen.
TEST_F(Editing, TheLinkedCameraClipFollowsItsScreenClip)
{
    // The link group is set before the clip is placed. Identifiers join group and track, as in
    // first0 for the screen and first1 for its camera, so the four stay distinct.
    const auto linked = [&](double start, double duration, qint64 track, const QString &group) {
        const auto clip = clipOf(start, duration, track);
        clip->setLinkGroup(group);
        return placed(clip, group + QString::number(track));
    };
    const auto first = linked(0, 10, 0, QStringLiteral("first"));
    const auto firstCamera = linked(0, 10, 1, QStringLiteral("first"));
    const auto second = linked(10, 5, 0, QStringLiteral("second"));
    const auto secondCamera = linked(10, 5, 1, QStringLiteral("second"));
    // Has no link group and spans the time of both recordings, so a change spreading by time
    // instead of by link would show on it.
    const auto own = placed(clipOf(0, 15, 2), QStringLiteral("own"));
    using Spans = QList<std::pair<double, double>>;
    const auto cutSpans = [](const KLPrimaryTimelineObject &clip) {
        Spans spans;
        for (const std::shared_ptr<KLAddonTimelineObject> &cut : clip.cuts())
            spans.append({ cut->start(), cut->end() });
        return spans;
    };
    const auto present = [&](const std::shared_ptr<KLMovieClip> &clip) { return manager().timelineObjects().contains(kKLClipObjectType, clip); };
    // Each edit, undone and done again, then undone for the next.
    const auto editOnce = [&](const std::function<void()> &edit, const std::function<void()> &check) {
        ready();
        edit();
        edited();
        check();
        undoAndRedo();
        movie->undo().undo();
        movietest::settle();
        ASSERT_EQ(dumpModel(manager()), before);
    };

    // Only the screen clip is named in the edit. Both clips start at 0, so 2 to 4 of the timeline
    // is also 2 to 4 in each.
    editOnce([&] { container.addCutObjectWithRange(KLMovieTimelineObject(2, 4, 0), { first }); },
             [&] {
                 EXPECT_EQ(cutSpans(*first), (Spans { { 2, 4 } }));
                 EXPECT_EQ(cutSpans(*firstCamera), (Spans { { 2, 4 } })) << "the camera follows the screen";
                 EXPECT_TRUE(secondCamera->cuts().isEmpty() && own->cuts().isEmpty());
             });
    editOnce(
        [&] {
            auto trim = KLAddonTimelineObject::makeTrimTimelineObject();
            trim->setStart(1);
            trim->setEnd(7);
            container.updateTrim(trim, nullptr, first);
        },
        [&] {
            // Guards the two reads below, as a camera clip without a trim has nothing to read.
            ASSERT_TRUE(firstCamera->trim());
            EXPECT_EQ(firstCamera->trim()->start(), 1);
            EXPECT_EQ(firstCamera->trim()->end(), 7);
            // Compares pointers: the spans are equal, but a shared object would let a later change
            // to one clip's trim alter the other's.
            EXPECT_NE(firstCamera->trim(), first->trim()) << "a trim of its own";
            EXPECT_FALSE(secondCamera->trim());
        });
    // Moves the screen clip from 10 to 12 and keeps its 5 s. The move goes through the manager's
    // edits and not the container, and the link must hold there too.
    editOnce([&] { manager().edits().updateStartTime(12, 17, second); },
             [&] {
                 EXPECT_EQ(secondCamera->start(), 12) << "the camera moves with its screen";
                 EXPECT_EQ(firstCamera->start(), 0);
             });
    editOnce([&] { container.removeTimelineObject(second); },
             [&] {
                 EXPECT_FALSE(present(second));
                 EXPECT_FALSE(present(secondCamera)) << "the camera goes with its screen";
                 EXPECT_TRUE(present(firstCamera) && present(own));
             });
    // The other direction: the camera clip is cut alone, and the link must not carry the cut back.
    editOnce([&] { container.addCutObjectWithRange(KLMovieTimelineObject(5, 6, 0), { firstCamera }); },
             [&] {
                 EXPECT_EQ(cutSpans(*firstCamera), (Spans { { 5, 6 } }));
                 EXPECT_TRUE(first->cuts().isEmpty()) << "the screen does not follow the camera";
             });
    editOnce([&] { container.removeTimelineObject(firstCamera); },
             [&] {
                 EXPECT_FALSE(present(firstCamera));
                 EXPECT_TRUE(present(first) && first->cuts().isEmpty()) << "the screen keeps its picture and its voice";
             });
}

TEST_F(Editing, RemovingACutPutsBackWhatItPushedOnUndo)
{
    const auto clip = placed(clipOf(0, 10), QStringLiteral("clip"));
    const auto cut = placedCut(*clip, 2, 4);
    // The cut leaves 8 s of the 10 s clip, so this one starts right behind it at 8. Without the
    // cut the clip plays to 10 again and pushes it there.
    const auto next = placed(clipOf(8, 5), QStringLiteral("next"));
    ready();
    container.removeTimelineObject(cut);
    edited();
    EXPECT_EQ(next->start(), 10);
    EXPECT_TRUE(clip->cuts().isEmpty());
    undoAndRedo();
}

TEST_F(Editing, TrimsOfOneObject)
{
    const auto clip = placed(clipOf(0, 10), QStringLiteral("clip"));
    placed(clipOf(10, 10), QStringLiteral("next"));
    ready();
    container.addTrimObjectWithRange(KLMovieTimelineObject(2, 7.5, 0), clip);
    edited();
    ASSERT_TRUE(clip->trim());
    EXPECT_EQ(clip->trim()->start(), 2);
    EXPECT_EQ(clip->trim()->end(), 7.5);
    undoAndRedo();

    testsupport::LogCapture log;
    // The redo above left the first trim on the stack, which has to go before canUndo can tell
    // anything about the next call.
    movie->undo().removeAllActions();
    // The range lies wholly outside the clip's ten seconds.
    container.addTrimObjectWithRange(KLMovieTimelineObject(30, 40, 0), clip);
    EXPECT_FALSE(movie->undo().canUndo()) << "a range that leaves nothing makes no trim";
}

// The kept span of the timeline becomes one trim per object; a cut before
// the span moves the trim's start later by its length.
TEST_F(Editing, TheTimelineTrimBecomesATrimPerObject)
{
    const auto clip = placed(clipOf(0, 20), QStringLiteral("clip"));
    // Takes one second out before the kept span, so the span's start at 5.1 of the timeline is 6.1
    // in the clip's own time.
    placedCut(*clip, 2, 3);
    const auto annotation = placed(annotationOf(6.1, 10), QStringLiteral("note"));
    ready();
    container.setTimelineTrim(std::make_shared<KLMovieTimelineObject>(5.1, 15.1, kKLTrimObjectType));
    edited();
    ASSERT_TRUE(clip->trim());
    EXPECT_DOUBLE_EQ(clip->trim()->start(), 5.1 + 1);
    // The clip's start moves back by the 5.1 s dropped in front. Its kept part then begins at -5.1
    // + 6.1 - 1, which is 0, the new beginning of the timeline.
    EXPECT_DOUBLE_EQ(clip->start(), -5.1);
    EXPECT_DOUBLE_EQ(annotation->start(), 6.1 - 5.1);
    EXPECT_EQ(movie->wentToBeginning, 1);
    undoAndRedo();
    // The edit, its undo and its redo each went to the beginning once.
    EXPECT_EQ(movie->wentToBeginning, 3);
}

// A range is taken into the sound's own time: for the sound of a clip at
// 12 s, 15 to 18 s of the timeline are 3 to 6 s of the sound.
TEST_F(Editing, AVolumeOverARangeOnAClipStartingLater)
{
    placed(clipOf(0, 12), QStringLiteral("base"));
    const auto clip = placed(clipOf(12, 20), QStringLiteral("clip"));
    const auto audio = placed(movietest::audioOf(*clip, 1, 20), QStringLiteral("sound"));
    // Two levels that meet at 10 s of the sound, with different volumes, so the pieces left after
    // a split can be told apart.
    placed(movietest::levelFor(*audio, 0, 10, 0.8f));
    placed(movietest::levelFor(*audio, 10, 20, 0.6f));
    ready();

    // The number after the volume is the index of the sound within its asset and matches the 1
    // given to audioOf. The range falls inside the first level and splits it in three: 0 to 3 and
    // 6 to 10 keep 0.8, and 3 to 6 gets 0.2.
    container.changeVolume(0.2, 1, { audio }, KLTimeRange::timeRangeWithStart(15, 18));
    edited();
    EXPECT_EQ(movietest::levelSpans(audio->volumeLevels()), (QList<QPair<double, double>> { { 0, 3 }, { 3, 6 }, { 6, 10 }, { 10, 20 } }));
    EXPECT_EQ(audio->volumeLevels().at(1)->volume(), 0.2f);
    EXPECT_EQ(audio->volumeLevels().at(2)->volume(), 0.8f);
    undoAndRedo();

    movie->undo().removeAllActions();
    // The first change stays in the model, so the state to return to has to be taken anew.
    before = dumpModel(manager());
    movie->updates.clear();
    // Less the clip's start at 12, this is 8 to 13 of the sound and crosses the border at 10. The
    // level before it shrinks to 6 to 8, the one after it to 13 to 20.
    container.changeVolume(0.5, 1, { audio }, KLTimeRange::timeRangeWithStart(20, 25));
    edited();
    EXPECT_EQ(movietest::levelSpans(audio->volumeLevels()),
              (QList<QPair<double, double>> { { 0, 3 }, { 3, 6 }, { 6, 8 }, { 8, 13 }, { 13, 20 } }))
        << "levels reaching into the range end and start at its edges";
    undoAndRedo();
}

TEST_F(Editing, AVolumeWithoutARangeOnSeveralClipsIsOneStep)
{
    const auto clip = placed(clipOf(0, 10), QStringLiteral("clip"));
    const auto microphone = placed(movietest::audioOf(*clip, 0, 10), QStringLiteral("microphone"));
    const auto computer = placed(movietest::audioOf(*clip, 0, 10), QStringLiteral("computer"));
    const auto other = placed(movietest::audioOf(*clip, 1, 10), QStringLiteral("other"));
    ready();
    // Without a range the sound's own volume is set instead of a level. Of the three sounds
    // passed, only the two with index 0 are changed.
    container.changeVolume(0.3, 0, { microphone, computer, other }, std::nullopt);
    edited();
    // The volume passes through a float on its way, and 0.3f widened to double is not equal to
    // 0.3, so the expected value takes the same path.
    EXPECT_EQ(microphone->volume(), double(0.3f));
    EXPECT_EQ(computer->volume(), double(0.3f));
    EXPECT_EQ(other->volume(), 1.0) << "another track of the asset";
    undoAndRedo();
}

TEST_F(Editing, FadesOfSoundClips)
{
    const auto clip = placed(clipOf(0, 10), QStringLiteral("clip"));
    const auto microphone = placed(movietest::audioOf(*clip, 0, 10), QStringLiteral("microphone"));
    const auto computer = placed(movietest::audioOf(*clip, 1, 10), QStringLiteral("computer"));
    ready();
    // The two calls would otherwise be separate edits; the group makes them one step, which the
    // single undo below relies on.
    movie->undo().beginUndoGrouping();
    container.changeFadeIn(2, { microphone, computer });
    container.changeFadeOut(3, { microphone });
    movie->undo().endUndoGrouping();
    edited();
    EXPECT_EQ(computer->fadeInDuration(), 2);
    EXPECT_EQ(microphone->fadeOutDuration(), 3);
    movie->undo().undo();
    movietest::settle();
    EXPECT_EQ(dumpModel(manager()), before) << "one gesture, one step";
    // No sounds, so nothing is recorded. The stack was empty at this point because the undo above
    // took off its only step.
    container.changeFadeIn(1, {});
    EXPECT_FALSE(movie->undo().canUndo());
}

// Music comes from a file with sound; a second import replaces it; its
// settings are undone to exactly what they were.
TEST_F(Editing, BackgroundMusicImportReplaceAndSettings)
{
    testsupport::MovieClip song;
    song.video = false;
    song.audio = true;
    // The length tells the two songs apart: 30 frames come out as about 3 s, the 50 of the second
    // file as about 5 s.
    song.frameCount = 30;
    const QString firstPath = testsupport::pathInHome(QStringLiteral("Song.mp4"));
    const QString secondPath = testsupport::pathInHome(QStringLiteral("Other song.mp4"));
    ASSERT_TRUE(testsupport::writeMovieClip(firstPath, song).isEmpty());
    song.frameCount = 50;
    ASSERT_TRUE(testsupport::writeMovieClip(secondPath, song).isEmpty());
    placed(clipOf(0, 10), QStringLiteral("clip"));
    ready();

    container.importBackgroundMusicWithPath(firstPath, 0.7, 1, 2, true);
    edited();
    ASSERT_EQ(manager().queries().bgAudioTracks().size(), 1);
    const std::shared_ptr<KLBackGroundAudioTrack> music = manager().queries().bgAudioTracks().first();
    EXPECT_EQ(music->trackTitle(), KLBackGroundAudioTrack::kTrackTitle);
    EXPECT_NEAR(music->duration(), 3.0, 0.05);
    EXPECT_FALSE(movie->assetManager().assetWithPath(firstPath)->isRelativePath());
    undoAndRedo();

    movie->undo().removeAllActions();
    // The redo left the first song in place, so the state before the second import already has
    // music in it.
    before = dumpModel(manager());
    movie->updates.clear();
    container.importBackgroundMusicWithPath(secondPath, 0.4, 0, 1, false);
    movietest::settle();
    // The same object is expected and not merely a list of one: an import over existing music
    // changes that track in place.
    ASSERT_EQ(manager().queries().bgAudioTracks(), (QList<std::shared_ptr<KLBackGroundAudioTrack>> { music })) << "replaced";
    EXPECT_EQ(music->assetPath(), secondPath);
    EXPECT_NEAR(music->duration(), 5.0, 0.05);
    // Taken by hand, as edited is not called here and undoAndRedo compares with it.
    after = dumpModel(manager());
    undoAndRedo();

    movie->undo().removeAllActions();
    // Set directly on the track and not through the container, as the starting value. A fraction
    // shows whether undo returns the value without rounding.
    music->setFadeInDuration(2.6);
    movietest::settle();
    container.changeFadeInForBackgroundMusicTrack(4);
    movietest::settle();
    EXPECT_EQ(music->fadeInDuration(), 4);
    movie->undo().undo();
    EXPECT_EQ(music->fadeInDuration(), 2.6) << "restored exactly";
    movie->undo().redo();
    EXPECT_EQ(music->fadeInDuration(), 4);

    container.changeLoopState(true, 3);
    EXPECT_FALSE(music->loop()) << "only track −1 loops";
    // The loop and the volume are changed one after the other, with a settle after each, and come
    // off as two steps in reverse order: first the volume returns to the 0.4 of the second import,
    // then the loop goes off.
    container.changeLoopState(true, -1);
    movietest::settle();
    container.changeBackgroundMusicTrackVolume(0.9, 0, std::nullopt);
    movietest::settle();
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->volume(), 0.9);
    movie->undo().undo();
    EXPECT_EQ(music->volume(), 0.4);
    movie->undo().undo();
    EXPECT_FALSE(music->loop());

    movie->undo().removeAllActions();
    container.removeBackgroundMusic();
    movietest::settle();
    EXPECT_TRUE(manager().queries().bgAudioTracks().isEmpty());
    movie->undo().undo();
    EXPECT_EQ(manager().queries().bgAudioTracks().size(), 1);

    testsupport::LogCapture log;
    // The steps made so far have to go, or canUndo would be true whatever the refused import does.
    movie->undo().removeAllActions();
    container.importBackgroundMusicWithPath(testsupport::pathInHome(QStringLiteral("none.mp3")), 1, 0, 0, false);
    EXPECT_FALSE(movie->undo().canUndo()) << "a file without sound is refused";
}

TEST_F(Editing, RemovingAVolumeLevelRestoresTheClipsLevelsOnUndo)
{
    const auto clip = placed(clipOf(0, 10), QStringLiteral("clip"));
    const auto audio = placed(movietest::audioOf(*clip, 0, 10), QStringLiteral("sound"));
    placed(movietest::levelFor(*audio, 1, 3, 0.5f));
    const auto second = placed(movietest::levelFor(*audio, 3, 6, 0.25f));
    // Set before ready, so the sound's own volume is part of the state that undo must give back
    // next to the two levels.
    audio->setVolume(0.8);
    ready();
    container.removeTimelineObject(second);
    edited();
    EXPECT_EQ(audio->volumeLevels().size(), 1);
    undoAndRedo();
}

TEST_F(Editing, AContainerTakesItsUndoStepsAlongWhenItGoes)
{
    placed(clipOf(0, 10), QStringLiteral("clip"));
    ready();
    {
        // Lives only to the end of this block but records on the movie's undo manager, which lives
        // on. Steps left behind would refer to a container that no longer exists.
        KLTimelineObjectContainer shortLived;
        shortLived.setMovie(movie);
        shortLived.setUndoManager(movie->undoManager());
        shortLived.addTimelineObject(annotationOf(0, 1, 1));
        movietest::finishTurn();
        // Shows that a step was there while the container lived; without this the check after the
        // block would prove nothing.
        EXPECT_TRUE(movie->undo().canUndo());
    }
    // Called with the container gone. The annotation it added must still be there, as its step
    // went with it.
    movie->undo().undo();
    movietest::settle();
    EXPECT_EQ(manager().queries().timeEditableAnnotations().size(), 1) << "nothing of the container is undone";
}
