/*
 * Drives KLTimelineEditing on a test movie and checks which actions and commands it allows, and
 * what they do to the clips, their visibility and the selection. The fixture places objects in the
 * movie and a test sets the selection. The test then sends an action directly or through the
 * default notification center, and reads the movie's queries again. The shown objects, the mark
 * mode's action and exit, and its marked sound reach the editing object through setters, so a test
 * can play the part of the interface.
 */
#include "MovieTestSupport.h"

#include "shared/timeline/KLTimelineActions.h"
#include "shared/timeline/KLTimelineEditing.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/AlertRecorder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using movietest::annotationOf;
using movietest::clipOf;
using movietest::TestMovie;

namespace {

class TimelineEditing : public ::testing::Test
{
protected:
    TimelineEditing()
    {
        // The callback reads the movie at each call, so objects placed later are shown too. It
        // lists clips before annotations, the order in which selectAll: is expected to return
        // them.
        editing.setShownObjects([this] {
            KLTimelineObjectList shown;
            for (const auto &clip : manager().queries().movieClips())
                shown.append(clip);
            for (const auto &annotation : manager().queries().timeEditableAnnotations())
                shown.append(annotation);
            return shown;
        });
    }

    KLMovieTimeManager &manager() const { return movie->manager(); }

    // Gives the object its identifier before it joins the movie and lets the movie settle before
    // returning, so that objects placed next, such as the audio made from a placed clip, can build
    // on it.
    template<typename Object>
    std::shared_ptr<Object> placed(std::shared_ptr<Object> object, const QString &identifier)
    {
        object->setTimelineObjectId(identifier);
        manager().addTimelineObject(object);
        movietest::settle();
        return object;
    }

    // Creates the missing folders of a path inside the temporary folder and writes a 3 s movie
    // there. An empty result from the writer means success. The check is an EXPECT because ASSERT
    // macros need a function that returns void.
    QString movieFile(const QString &relative)
    {
        const QString path = mFolder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(movietest::writeSmallMovie(path, 3).isEmpty());
        return path;
    }

    // Finds a clip by the path of its asset and skips clips that have none. The first match wins
    // and no match gives null, so the cases each use a file of their own.
    std::shared_ptr<KLMovieClip> addedClip(const QString &path) const
    {
        for (const auto &clip : manager().queries().movieClips())
            if (clip->asset() && clip->asset()->path() == path)
                return clip;
        return nullptr;
    }

    QTemporaryDir mFolder;
    // Declared before the editing object, whose initializer takes this pointer: members are built
    // in the order of their declaration.
    std::shared_ptr<TestMovie> movie = TestMovie::make();
    KLTimelineEditing editing { movie };
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
};

} // namespace

TEST_F(TimelineEditing, ClipAddingActionsNeedOneSelectedClip)
{
    const auto a = placed(clipOf(0, 10, 0), QStringLiteral("a"));
    const auto b = placed(clipOf(10, 10, 0), QStringLiteral("b"));
    const auto shape = placed(annotationOf(2, 3, 1), QStringLiteral("shape"));
    struct Case
    {
        const char *name;
        KLTimelineObjectList selection;
        bool added, before, cut;
    };
    // The action for added clips is valid in every row, while the three that place a clip before,
    // after or at the track's end need exactly one selected clip. Annotations do not count: shape
    // with a passes, a with b does not.
    const Case cases[] = {
        { "nothing", {}, true, false, false },
        { "one clip", { a }, true, true, false },
        { "one clip and an annotation", { shape, a }, true, true, false },
        { "two clips", { a, b }, true, false, false },
    };
    for (const Case &each : cases) {
        editing.selection().replace(each.selection);
        EXPECT_EQ(editing.validateTimelineAction(kKLClipsAddedTimelineAction), each.added) << each.name;
        for (int action : { kKLAddClipBeforeTimelineAction, kKLAddClipAfterTimelineAction, kKLAddClipAtTrackEndTimelineAction })
            EXPECT_EQ(editing.validateTimelineAction(action), each.before) << each.name << " " << action;
        for (int action : { kKLCutAppliedTimelineAction, kKLTrimAppliedTimelineAction, kKLCropTimelineAction })
            EXPECT_FALSE(editing.validateTimelineAction(action)) << each.name << " " << action;
    }
    // Handling and validating are separate questions: the applied trim is handled here although
    // validation refused it in every row above.
    EXPECT_TRUE(KLTimelineEditing::doesHandleTimelineAction(kKLTrimAppliedTimelineAction));
    EXPECT_FALSE(KLTimelineEditing::doesHandleTimelineAction(kKLCropTimelineAction));
}

// After the selected clip, at the end of its track, or at 0 of track 0
// without a selection; relative only for a file inside the document's folder.
TEST_F(TimelineEditing, AddedClipsStartWhereTheActionSaysAndAreRelativeOnlyInsideTheDocument)
{
    // Track 1 holds b from 2 to 12 and c from 20 to 30. After b is therefore 12, and the track's
    // end is 30. A 3 s movie before b would have to start at -1, and the expected start is 0.
    placed(clipOf(0, 10, 0), QStringLiteral("base"));
    const auto b = placed(clipOf(2, 10, 1), QStringLiteral("b"));
    placed(clipOf(20, 10, 1), QStringLiteral("c"));
    const QString document = mFolder.filePath(QStringLiteral("Doc.pixmosa"));
    movie->assetManager().setDocumentPath(document);
    struct Case
    {
        const char *file;
        int action;
        bool selected;
        double start;
        qint64 track;
        bool relative;
    };
    // Two paths only resemble the document's: Doc.pixmosaOld begins with the same characters, and
    // elsewhere/Doc.pixmosa has a folder of the same name. Both must stay absolute, so a plain
    // comparison of the leading text would fail here.
    const Case cases[] = {
        { "Doc.pixmosa/Imports/after.mov", kKLAddClipAfterTimelineAction, true, 12, 1, true },
        { "Doc.pixmosaOld/end.mov", kKLAddClipAtTrackEndTimelineAction, true, 30, 1, false },
        { "elsewhere/Doc.pixmosa/before.mov", kKLAddClipBeforeTimelineAction, true, 0, 1, false },
        { "added.mov", kKLClipsAddedTimelineAction, false, 0, 0, false },
    };
    for (const Case &each : cases) {
        const QString path = movieFile(QString::fromUtf8(each.file));
        editing.selection().replace(each.selected ? KLTimelineObjectList { b } : KLTimelineObjectList {});
        editing.handleTimelineAction(each.action, { { kKLVideoClipAddActionAsset, path } });
        movietest::settle();
        const std::shared_ptr<KLMovieClip> clip = addedClip(path);
        ASSERT_TRUE(clip) << each.file;
        EXPECT_DOUBLE_EQ(clip->start(), each.start) << each.file;
        EXPECT_EQ(clip->trackIndex(), each.track) << each.file;
        EXPECT_EQ(clip->asset()->isRelativePath(), each.relative) << each.file;
        EXPECT_EQ(clip->asset()->relativePath(), each.relative ? QStringLiteral("Imports/after.mov") : path) << each.file;
    }
    EXPECT_TRUE(alerts->alerts.isEmpty());

    // The count is taken after the four additions above. A text file named like a movie must add
    // neither a clip nor an asset, and must raise one alert, the first of this test.
    const qsizetype clips = manager().queries().movieClips().size();
    const QString notAMovie = mFolder.filePath(QStringLiteral("notes.mov"));
    QFile file(notAMovie);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no movie");
    file.close();
    editing.handleTimelineAction(kKLClipsAddedTimelineAction, { { kKLVideoClipAddActionAsset, notAMovie } });
    EXPECT_EQ(manager().queries().movieClips().size(), clips) << "the timeline stays as it was";
    EXPECT_EQ(alerts->alerts.size(), 1);
    EXPECT_FALSE(movie->assetManager().assetWithPath(notAMovie)) << "no asset left behind";
}

// Any timeline action but a crop clears the selection; a cut applied also
// deletes through the active action and leaves the mark mode.
TEST_F(TimelineEditing, ATimelineActionClearsTheSelection)
{
    placed(clipOf(0, 10, 0), QStringLiteral("a"));
    const auto b = placed(clipOf(10, 10, 0), QStringLiteral("b"));
    int exits = 0;
    editing.setMarkModeExit([&] { ++exits; });
    // Sends the action as a notification with its number in the user info and no sender, so the
    // editing object gets it as an observer and not by a direct call.
    const auto post = [](int action) {
        platform::NotificationCenter::defaultCenter().post(kKLTimelineActionExecutionNotification, nullptr,
                                                           { { kKLTimelineActionID, action } });
    };
    editing.selection().replace({ b });
    post(kKLCropTimelineAction);
    EXPECT_EQ(editing.selection().objects(), KLTimelineObjectList({ b }));
    post(kKLClipsAddedTimelineAction);
    EXPECT_TRUE(editing.selection().isEmpty());
    EXPECT_EQ(exits, 0);

    // The timeline's own action stands in for the mark mode's here: its
    // selection was cleared, so nothing is deleted.
    post(kKLCutAppliedTimelineAction);
    movietest::settle();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(manager().queries().movieClips().size(), 2);
}

TEST_F(TimelineEditing, SelectAllAndInvertTakeTheShownObjects)
{
    const auto a = placed(clipOf(0, 10, 0), QStringLiteral("a"));
    const auto shape = placed(annotationOf(2, 3, 1), QStringLiteral("shape"));
    editing.selection().replace({ shape });
    ASSERT_TRUE(editing.validateCommand(QStringLiteral("invertSelection:")));
    editing.performCommand(QStringLiteral("invertSelection:"));
    EXPECT_EQ(editing.selection().objects(), KLTimelineObjectList({ a }));
    editing.performCommand(QStringLiteral("selectAll:"));
    EXPECT_EQ(editing.selection().objects(), KLTimelineObjectList({ a, shape }));
    KLTimelineObjectAction markMode(&editing, movie->undoManager());
    editing.setMarkModeObjectAction(&markMode);
    EXPECT_FALSE(editing.validateCommand(QStringLiteral("selectAll:"))) << "not in mark mode";
    EXPECT_EQ(&editing.activeTimelineObjectAction(), &markMode);
}

// Hiding a clip hides its sound; undo shows again exactly what was hidden.
TEST_F(TimelineEditing, HideTakesTheClipsSoundAlongAndUndoesExactly)
{
    const auto clip = placed(clipOf(0, 10, 0), QStringLiteral("clip"));
    const auto shown = placed(movietest::audioOf(*clip, 0, 10), QStringLiteral("shown"));
    const auto muted = placed(movietest::audioOf(*clip, 1, 10), QStringLiteral("muted"));
    // One audio clip is hidden beforehand to tell an exact undo from one that shows every sound of
    // the clip.
    muted->setIsHidden(true);
    // With the history emptied, the undo below can reverse only the hide and not the placing of
    // the clips.
    movie->undo().removeAllActions();
    editing.selection().replace({ clip });
    ASSERT_TRUE(editing.validateCommand(QStringLiteral("hideUnhideClip:")));
    editing.performCommand(QStringLiteral("hideUnhideClip:"));
    EXPECT_FALSE(clip->visible());
    EXPECT_TRUE(shown->isHidden());
    movietest::settle();
    movie->undo().undo();
    EXPECT_TRUE(clip->visible());
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(muted->isHidden()) << "hidden before, hidden after";
    movie->undo().redo();
    EXPECT_FALSE(clip->visible());
    EXPECT_TRUE(shown->isHidden());
}

TEST_F(TimelineEditing, ZoomAnimationsTargetTheSelectedClipsUnderThePlayHead)
{
    const auto a = placed(clipOf(0, 10, 0), QStringLiteral("a"));
    const auto b = placed(clipOf(10, 10, 0), QStringLiteral("b"));
    // At 15 the play head lies in b, which runs from 10 to 20, and past the end of a at 10.
    // Selecting a alone thus gives no target, nor does an empty selection while there are two
    // clips.
    movie->setMovieTime(15);
    struct Case
    {
        const char *name;
        KLTimelineObjectList selection;
        KLTimelineObjectList targets;
    };
    const Case cases[] = {
        { "both selected", { a, b }, { b } },
        { "only the one away from the play head", { a }, {} },
        { "nothing", {}, {} },
    };
    for (const Case &each : cases) {
        editing.selection().replace(each.selection);
        EXPECT_EQ(editing.zoomAnimationTargetTimelineObjects(), each.targets) << each.name;
    }
    editing.selection().clear();
    // Once a is the movie's only clip it becomes the target, although the play head at 15 is past
    // its end.
    editing.timelineObjectContainer()->removeTimelineObject(b);
    movietest::settle();
    EXPECT_EQ(editing.zoomAnimationTargetTimelineObjects(), KLTimelineObjectList({ a })) << "the only clip, whatever is selected";
}

// A clip with two audio clips and one of them selected: each audio clip once.
TEST_F(TimelineEditing, SoundChangesTargetEachAudioClipOnce)
{
    const auto clip = placed(clipOf(0, 10, 0), QStringLiteral("clip"));
    const auto first = placed(movietest::audioOf(*clip, 0, 10), QStringLiteral("first"));
    const auto second = placed(movietest::audioOf(*clip, 1, 10), QStringLiteral("second"));
    // second comes in twice, by itself and through its clip. The result has it once, and in the
    // clip's order instead of the selection's.
    editing.selection().replace({ second, clip });
    EXPECT_EQ(editing.targetAudioClips(), KLAudioTrackList({ first, second }));
    EXPECT_TRUE(editing.isAudioTrackPresent());
    editing.setMarkedAudioClips([&] { return KLAudioTrackList { second }; });
    EXPECT_EQ(editing.targetAudioClips(), KLAudioTrackList({ second })) << "the mark mode's marked sound";
    EXPECT_FALSE(editing.isBackgroundMusicPresent());
}

// In mark mode a tool that does not work there ends it; the no-tool action
// only clears the selection. Outside mark mode tools change nothing here.
TEST_F(TimelineEditing, PaletteToolsEndTheMarkModeUnlessTheyWorkInIt)
{
    const auto clip = placed(clipOf(0, 10, 0), QStringLiteral("clip"));
    int exits = 0;
    editing.setMarkModeExit([&] { ++exits; });
    const auto started = [](int tool) {
        platform::NotificationCenter::defaultCenter().post(kKLToolDidExecuteNotification, nullptr, { { kKLToolActionIdKey, tool } });
    };
    editing.selection().replace({ clip });
    started(kKLTransitionToolAction);
    EXPECT_EQ(exits, 0) << "not in mark mode";
    KLTimelineObjectAction markMode(&editing, movie->undoManager());
    editing.setMarkModeObjectAction(&markMode);
    struct Case
    {
        int tool;
        int exits;
        bool selected;
    };
    // The exit callback only counts and the mark mode action stays set, so every case starts in
    // mark mode. Count and selection are set anew each time, because the no-tool case clears the
    // selection.
    for (const Case each : { Case { kKLMarkModeFirstToolAction, 0, true }, Case { kKLMarkModeSecondToolAction, 0, true },
                             Case { kKLVideoToolNoneAction, 0, false }, Case { kKLZoomAnimationToolAction, 1, true },
                             Case { 1234, 1, true } }) {
        exits = 0;
        editing.selection().replace({ clip });
        started(each.tool);
        EXPECT_EQ(exits, each.exits) << each.tool;
        EXPECT_EQ(editing.selection().isEmpty(), !each.selected) << each.tool;
    }
}
