/*
 * Runs the copy, cut, paste, duplicate, delete and split commands of KLTimelineObjectAction on a
 * test movie and checks their availability, the resulting model, the alerts and the undo steps.
 * FakeTimeline gives the command object a selection that tests assign directly, and an edit layer
 * that shares the movie's undo manager. In the usual course a test places objects, calls ready()
 * to empty the history and dump the model as text, and sets the selection and the play head. It
 * then runs a command and compares dumps after undo and redo. Cut and copied objects travel
 * through the shared pasteboard, which the fixture clears first.
 */
#include "MovieTestSupport.h"

#include "shared/timeline/KLTimelineObjectAction.h"
#include "shared/timeline/KLTimelineObjectActionDatasource.h"

#include "shared/annotations/KLCropShapeObject.h"
#include "shared/annotations/KLDrawableObject.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"
#include "shared/undo/KLUndoManager.h"

#include "testsupport/AlertRecorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using movietest::annotationOf;
using movietest::clipOf;
using movietest::dumpModel;
using movietest::TestMovie;

namespace {

// The timeline as the commands see it: a selection of objects, the movie and
// its edit layer.
class FakeTimeline : public KLTimelineObjectActionDatasource
{
public:
    explicit FakeTimeline(const std::shared_ptr<TestMovie> &movie) : mMovie(movie)
    {
        mContainer.setMovie(movie);
        mContainer.setUndoManager(movie->undoManager());
    }

    KLTimelineObjectList selectedTimelineObjects() const override { return selection; }
    // nullopt stands for a timeline that cannot count its clips. The availability test expects cut
    // and delete of a clip to be off in that case, while copy stays on.
    std::optional<qsizetype> clipCellCount() const override
    {
        return countsClips ? std::optional<qsizetype>(mMovie->manager().queries().movieClips().size()) : std::nullopt;
    }
    bool isTimelineObjectDeletable(const KLTimelineObject &object) const override { return !kept.contains(&object); }
    // The undo group makes one step of all the removals, which undoAndRedo() depends on. The
    // selection is cleared last because the loop reads it.
    void deleteSelectedTimelineObjects() override
    {
        mMovie->undo().beginUndoGrouping();
        for (auto object = selection.crbegin(); object != selection.crend(); ++object)
            mContainer.removeTimelineObject(*object);
        mMovie->undo().endUndoGrouping();
        selection.clear();
    }
    KLTimelineObjectContainer *timelineObjectContainer() const override { return &mContainer; }
    std::shared_ptr<KLMovieInterface> movie() const override { return mMovie; }
    double documentZoomFactor() const override { return zoom; }
    void deselectAllAnnotations() override { selection.clear(); }
    // Appends and does not replace. A pasted annotation ends up alone in the selection only if
    // deselectAllAnnotations() was called first, and PastedAnnotationsAreOffsetAndScaled checks
    // for that.
    void selectAnnotations(const KLTimelineObjectList &objects) override { selection.append(objects); }

    KLTimelineObjectList selection;
    QSet<const KLTimelineObject *> kept;
    bool countsClips = true;
    double zoom = 1.0;

private:
    std::shared_ptr<TestMovie> mMovie;
    mutable KLTimelineObjectContainer mContainer;
};

class TimelineCommands : public ::testing::Test
{
protected:
    // The pasteboard is shared between tests in one process, so a copy left by an earlier one
    // could make paste available from the start.
    TimelineCommands() { KLPasteboard::pasteboard().declareTypes({}); }

    KLMovieTimeManager &manager() const { return movie->manager(); }

    // Does not settle the movie; ready() does that once for everything placed. The identifier
    // matters for clips because addedClips() tells old from new by it.
    template<typename Object>
    std::shared_ptr<Object> placed(std::shared_ptr<Object> object, const QString &identifier)
    {
        object->setTimelineObjectId(identifier);
        manager().addTimelineObject(object);
        return object;
    }

    std::shared_ptr<KLAddonTimelineObject> placedCut(const KLPrimaryTimelineObject &parent, double start, double end)
    {
        auto cut = movietest::cutOf(parent, start, end);
        manager().addTimelineObject(cut);
        return cut;
    }

    // A clip of a real 10 s movie: copies need media.
    std::shared_ptr<KLMovieClip> placedMovieClip(double start, qint64 track, const QString &identifier)
    {
        const QString path = mFolder.filePath(identifier + QStringLiteral(".mov"));
        if (!QFile::exists(path)) {
            EXPECT_TRUE(movietest::writeSmallMovie(path, 10).isEmpty());
        }
        auto clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
        clip->setStart(start);
        clip->setTrackIndex(track);
        return placed(clip, identifier);
    }

    // A crop shape lasting 2 s on track 1, which can be deleted but neither copied nor cut. Tests
    // use it as the object that a copy or cut has to leave behind.
    std::shared_ptr<KLMovieAnnotation> uncopyableAnnotation(double start)
    {
        auto annotation = std::make_shared<KLMovieAnnotation>();
        annotation->setAnnotation(std::make_shared<KLCropShapeObject>());
        annotation->setStart(start);
        annotation->setDuration(2);
        annotation->setTrackIndex(1);
        return placed(annotation, QStringLiteral("crop"));
    }

    // Call this after the setup and before the command. Settling comes first, so that late changes
    // from the setup fall into neither the history nor the difference between dumps. The emptied
    // history lets undoAndRedo() check for one step, and the known identifiers let addedClips()
    // find what is new.
    void ready()
    {
        movietest::settle();
        movie->undo().removeAllActions();
        before = dumpModel(manager());
        known.clear();
        for (const std::shared_ptr<KLMovieClip> &clip : manager().queries().movieClips())
            known.append(clip->timelineObjectId());
    }

    // The clips the command added, in the movie's order.
    QList<std::shared_ptr<KLMovieClip>> addedClips() const
    {
        QList<std::shared_ptr<KLMovieClip>> added;
        for (const std::shared_ptr<KLMovieClip> &clip : manager().queries().movieClips())
            if (!known.contains(clip->timelineObjectId()))
                added.append(clip);
        return added;
    }

    // One step of undo gives back the state before the command, redo the one after.
    void undoAndRedo()
    {
        movietest::settle();
        const QString after = dumpModel(manager());
        // Makes sure that the command changed something; without this, a command that did nothing
        // could pass the comparison after undo. The movie is left in the redone state, so a test
        // that goes on with the same objects has to undo once more.
        ASSERT_NE(after, before);
        movie->undo().undo();
        movietest::settle();
        EXPECT_EQ(dumpModel(manager()), before);
        EXPECT_FALSE(movie->undo().canUndo()) << "the command was one step";
        movie->undo().redo();
        movietest::settle();
        EXPECT_EQ(dumpModel(manager()), after);
    }

    QTemporaryDir mFolder;
    // Order matters: the timeline is built from the movie and the action from both. They are
    // destroyed in reverse, so the action does not outlive the timeline it points to.
    std::shared_ptr<TestMovie> movie = TestMovie::make();
    FakeTimeline timeline { movie };
    KLTimelineObjectAction action { &timeline, movie->undoManager() };
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    QString before;
    QStringList known;
};

} // namespace

TEST_F(TimelineCommands, AvailabilityFollowsTheSelection)
{
    const auto first = placed(clipOf(0, 10, 0), QStringLiteral("first"));
    const auto second = placed(clipOf(10, 10, 0), QStringLiteral("second"));
    const auto third = placed(clipOf(20, 10, 0), QStringLiteral("third"));
    const auto shape = placed(annotationOf(2, 3, 1), QStringLiteral("shape"));
    const auto crop = uncopyableAnnotation(4);
    const auto cut = placedCut(*first, 1, 2);
    struct Case
    {
        const char *name;
        KLTimelineObjectList selection;
        bool countsClips;
        bool copy, cut, remove;
    };
    // The movie has three clips. Selecting one leaves two, so cut and delete are on; selecting all
    // three would leave none, so both are off while copy stays on. A cut object in the selection
    // turns everything off, even next to a clip. In the last row the unknown count blocks cut and
    // delete.
    const Case cases[] = {
        { "nothing", {}, true, false, false, false },
        { "one clip", { first }, true, true, true, true },
        { "every clip of the movie", { first, second, third }, true, true, false, false },
        { "a cut with a clip", { cut, first }, true, false, false, false },
        { "an annotation that copies", { shape }, true, true, true, true },
        { "an annotation that neither copies nor cuts", { crop }, true, false, false, true },
        { "no clip count", { first, shape }, false, true, false, false },
    };
    movie->setMovieTime(5);
    for (const Case &each : cases) {
        timeline.selection = each.selection;
        timeline.countsClips = each.countsClips;
        EXPECT_EQ(action.shouldEnableCopy(), each.copy) << each.name;
        EXPECT_EQ(action.shouldEnableDuplicate(), each.copy) << each.name;
        EXPECT_EQ(action.shouldEnableCut(), each.cut) << each.name;
        EXPECT_EQ(action.shouldEnableDelete(), each.remove) << each.name;
    }
    timeline.countsClips = true;
    timeline.selection = { second };
    timeline.kept.insert(second.get());
    EXPECT_FALSE(action.shouldEnableCut()) << "a clip its track keeps";
    EXPECT_FALSE(action.shouldEnablePaste()) << "nothing copied yet";
}

// The copy keeps the trim and the cuts: what was cut out stays out. A paste
// at the very start of the movie starts at 0, not before it.
TEST_F(TimelineCommands, PastedClipKeepsItsTrimAndCuts)
{
    const auto clip = placedMovieClip(0, 0, QStringLiteral("clip"));
    placedCut(*clip, 2, 3);
    placedCut(*clip, 6, 7);
    // The trim keeps 1 to 9 of the clip's 10 s, with both cuts inside it. It is applied before
    // ready(), so the undos at the end must return to the trimmed clip.
    auto trim = KLAddonTimelineObject::makeTrimTimelineObject();
    trim->setStart(1);
    trim->setEnd(9);
    timeline.timelineObjectContainer()->updateTrim(trim, nullptr, clip);
    ready();
    timeline.selection = { clip };
    action.copyItems();
    EXPECT_TRUE(alerts->alerts.isEmpty());
    ASSERT_TRUE(action.shouldEnablePaste());

    struct Case
    {
        double time;
        double start;
    };
    // A paste starts a hundredth of a second before the play head: 12.5 gives 12.49. At 0 the same
    // step would give -0.01, and the start is held at 0.
    for (const Case each : { Case { 12.5, 12.49 }, Case { 0.0, 0.0 } }) {
        movie->setMovieTime(each.time);
        action.pasteItems();
        movietest::settle();
        const QList<std::shared_ptr<KLMovieClip>> pasted = addedClips();
        ASSERT_FALSE(pasted.isEmpty());
        // After the second round there are two pasted clips, and the movie's order need not be the
        // order of pasting, so the copy is picked by its start.
        const std::shared_ptr<KLMovieClip> copy = pasted.last()->start() == each.start ? pasted.last() : pasted.first();
        EXPECT_DOUBLE_EQ(copy->start(), each.start);
        ASSERT_TRUE(copy->trim());
        EXPECT_DOUBLE_EQ(copy->trim()->start(), 1);
        EXPECT_DOUBLE_EQ(copy->trim()->end(), 9);
        EXPECT_EQ(copy->cuts().size(), 2);
        EXPECT_DOUBLE_EQ(copy->realDuration(), clip->realDuration());
        EXPECT_NE(copy->timelineObjectId(), clip->timelineObjectId());
        EXPECT_EQ(copy->trackIndex(), manager().compositions().numberOfTracks() - 1) << "a track of its own";
        EXPECT_EQ(timeline.selection, KLTimelineObjectList({ clip })) << "a pasted clip leaves the selection";
    }
    movie->undo().undo();
    movie->undo().undo();
    movietest::settle();
    EXPECT_EQ(dumpModel(manager()), before);
}

// Each paste since the last copy moves the annotation 10 points further; a
// cut's first paste lands where the annotation was. A canvas zoom that
// changed scales it first.
TEST_F(TimelineCommands, PastedAnnotationsAreOffsetAndScaled)
{
    placed(clipOf(0, 20, 0), QStringLiteral("clip"));
    const auto shape = placed(annotationOf(2, 3, 1), QStringLiteral("shape"));
    shape->annotation()->setZoomFactor(1.0);
    const QPointF at = shape->annotation()->location();
    const QSizeF size = shape->annotation()->size();
    ready();
    // Reads the result from the selection, because a paste selects the annotation it added. That
    // is also why shape has to be selected again before the cut further down.
    const auto pastedLocation = [&] {
        action.pasteItems();
        movietest::settle();
        EXPECT_EQ(timeline.selection.size(), 1) << "the pasted annotation alone is selected";
        const auto pasted = std::dynamic_pointer_cast<KLMovieAnnotation>(timeline.selection.value(0));
        return pasted ? pasted->annotation()->location() : QPointF();
    };

    movie->setMovieTime(7);
    timeline.selection = { shape };
    action.copyItems();
    // The offset grows with each paste from the same copy: the third lands at (30, -30) from the
    // original.
    for (int paste = 1; paste <= 3; ++paste)
        EXPECT_EQ(pastedLocation(), at + QPointF(10 * paste, -10 * paste)) << "paste " << paste;
    EXPECT_DOUBLE_EQ(timeline.selection.value(0)->start(), 7) << "at the player's time";

    timeline.selection = { shape };
    action.cutItems();
    EXPECT_TRUE(manager().queries().timelineObjectWithIdentifier(QStringLiteral("shape")) == nullptr);
    EXPECT_EQ(pastedLocation(), at);
    EXPECT_EQ(pastedLocation(), at + QPointF(10, -10));

    struct Case
    {
        double zoom;
        double scale;
    };
    // The stored annotation has zoom 1. Pasting at zoom 2 halves the size, 1 / 2 = 0.5. At 1.05
    // the ratio would be about 0.95, yet the size is expected to stay: so small a difference is
    // not scaled, though the new zoom is still recorded.
    for (const Case each : { Case { 2.0, 0.5 }, Case { 1.05, 1.0 } }) {
        timeline.zoom = each.zoom;
        action.pasteItems();
        movietest::settle();
        const auto pasted = std::dynamic_pointer_cast<KLMovieAnnotation>(timeline.selection.value(0));
        ASSERT_TRUE(pasted);
        EXPECT_EQ(pasted->annotation()->size(), size * each.scale) << each.zoom;
        EXPECT_DOUBLE_EQ(pasted->annotation()->zoomFactor(), each.zoom);
    }
}

// A cut stores the live objects; undo puts them back. A later paste must not
// take the identifier of the one back in the model.
TEST_F(TimelineCommands, PasteAfterAnUndoneCutLeavesTheLiveObjectAlone)
{
    placed(clipOf(0, 20, 0), QStringLiteral("clip"));
    const auto shape = placed(annotationOf(2, 3, 1), QStringLiteral("shape"));
    ready();
    timeline.selection = { shape };
    action.cutItems();
    movietest::settle();
    movie->undo().undo();
    movietest::settle();
    ASSERT_EQ(dumpModel(manager()), before);

    // The pasteboard still holds the very object that undo has put back. The paste has to add a
    // second annotation under another identifier, which the lookup by pointer and the count of 2
    // confirm.
    action.pasteItems();
    movietest::settle();
    EXPECT_EQ(shape->timelineObjectId(), QStringLiteral("shape"));
    EXPECT_EQ(manager().queries().timelineObjectWithIdentifier(QStringLiteral("shape")), shape);
    EXPECT_EQ(manager().queries().timeEditableAnnotations().size(), 2);
}

// Cut takes off the timeline only what it put on the pasteboard, and says
// that something stayed; as one step of undo.
TEST_F(TimelineCommands, CutLeavesWhatItCannotCut)
{
    placed(clipOf(0, 20, 0), QStringLiteral("clip"));
    const auto shape = placed(annotationOf(2, 3, 1), QStringLiteral("shape"));
    const auto crop = uncopyableAnnotation(4);
    ready();
    timeline.selection = { shape, crop };
    action.cutItems();
    movietest::settle();
    EXPECT_EQ(manager().queries().timelineObjectWithIdentifier(QStringLiteral("crop")), crop);
    EXPECT_EQ(manager().queries().timelineObjectWithIdentifier(QStringLiteral("shape")), nullptr);
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_FALSE(alerts->alerts.first().messageText.isEmpty());
    undoAndRedo();
    // The stored entry is shape itself and not a copy, as the comparison by pointer shows, and
    // crop has no entry. The undo and redo just before leave the pasteboard alone.
    const QVariantList stored = KLPasteboard::pasteboard().propertyListForType(kKelvanoCopiedMovieAnnotationDrawObjectType);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value<std::shared_ptr<KLTimelineObject>>(), shape);
}

// Copy stores annotations also without clips; a selection with nothing to
// copy leaves the pasteboard as it was and says so. Clips without media are
// not copied, and the alert tells how many were.
TEST_F(TimelineCommands, CopyStoresWhatItCanAndTellsWhatItCannot)
{
    const auto clip = placedMovieClip(0, 0, QStringLiteral("clip"));
    const auto missing = placed(clipOf(10, 10, 0), QStringLiteral("missing"));
    const auto shape = placed(annotationOf(2, 3, 1), QStringLiteral("shape"));
    const auto crop = uncopyableAnnotation(4);
    const auto stored = [] {
        return KLPasteboard::pasteboard().propertyListForType(kKelvanoCopiedMovieAnnotationDrawObjectType).size();
    };
    timeline.selection = { shape };
    action.copyItems();
    EXPECT_EQ(stored(), 1);
    timeline.selection = { crop };
    action.copyItems();
    EXPECT_EQ(stored(), 1) << "the earlier copy stays";
    EXPECT_EQ(alerts->alerts.size(), 1);

    struct Case
    {
        KLTimelineObjectList selection;
        KLTimelineObjectAction::CopyMode mode;
        qsizetype stored;
        const char *title;
    };
    // The title follows the size of the whole selection and the mode: missing with shape is
    // multiple, although only one of them is a clip. Unlike the refused crop above, missing alone
    // leaves no entries behind, so the stored count falls from 1 to 0.
    const Case cases[] = {
        { { missing }, KLTimelineObjectAction::kCopy, 0, "Invalid Single Selection Clip Copy Error Title" },
        { { clip, missing }, KLTimelineObjectAction::kCopy, 1, "Invalid Multiple Selection Clip Copy Error Title" },
        { { missing, shape }, KLTimelineObjectAction::kDuplicate, 1, "Invalid Multiple Selection Clip Duplicate Error Title" },
    };
    for (const Case &each : cases) {
        alerts->alerts.clear();
        timeline.selection = each.selection;
        action.handleCopy(each.mode);
        EXPECT_EQ(stored(), each.stored) << each.title;
        ASSERT_EQ(alerts->alerts.size(), 1) << each.title;
        EXPECT_EQ(alerts->alerts.first().messageText, QString::fromUtf8(each.title)) << "no table in the test's bundle";
    }
}

TEST_F(TimelineCommands, SplitTrimsBothPiecesAtThePlayHead)
{
    const auto clip = placed(clipOf(5, 10, 0), QStringLiteral("clip"));
    placed(clipOf(20, 10, 0), QStringLiteral("other"));
    ready();
    timeline.selection = { clip };
    // The clip runs from 5 to 15, so 10 is 5 s into it. The trims use the clip's own time: 0 to 5
    // for the original and 5.0001 to 10 for the new piece. The new piece thus starts at about
    // 10.0001 in the movie and ends at 15; the tolerance of 0.001 allows for that small gap.
    movie->setMovieTime(10);
    ASSERT_TRUE(action.shouldEnableSplit());
    action.splitItems();
    movietest::settle();
    EXPECT_TRUE(alerts->alerts.isEmpty());
    ASSERT_TRUE(clip->trim());
    EXPECT_DOUBLE_EQ(clip->trim()->start(), 0);
    EXPECT_DOUBLE_EQ(clip->trim()->end(), 5);
    const QList<std::shared_ptr<KLMovieClip>> added = addedClips();
    ASSERT_EQ(added.size(), 1);
    const std::shared_ptr<KLMovieClip> copy = added.first();
    ASSERT_TRUE(copy->trim());
    EXPECT_DOUBLE_EQ(copy->trim()->start(), 5.0001);
    EXPECT_DOUBLE_EQ(copy->trim()->end(), 10);
    EXPECT_NEAR(copy->realStartTime(), 10, 0.001);
    EXPECT_DOUBLE_EQ(copy->realEndTime(), 15);
    undoAndRedo();
}

TEST_F(TimelineCommands, SplitRefusesTheEdgesAndIgnoresClipsAway)
{
    const auto clip = placed(clipOf(5, 10, 0), QStringLiteral("clip"));
    const auto later = placed(clipOf(5, 10, 1), QStringLiteral("later"));
    auto trim = KLAddonTimelineObject::makeTrimTimelineObject();
    // Trimmed by 0.5 at its start, later begins at 5.5 in the movie while clip begins at 5. One
    // play head can then be near the edge of one and not of the other.
    trim->setStart(0.5);
    trim->setEnd(10);
    timeline.timelineObjectContainer()->updateTrim(trim, nullptr, later);
    ready();
    struct Case
    {
        const char *name;
        double time;
        bool available;
        qsizetype clips;
        qsizetype alerts;
    };
    // At 5.55 the play head is 0.55 into clip, enough to split, but only 0.05 into later, which is
    // refused with the alert. At 14.95 both clips have 0.05 left and nothing is split. At 4 no
    // clip is under the play head, so there is nothing to refuse and no alert.
    const Case cases[] = {
        { "outside every clip", 4, false, 2, 0 },
        { "near the first clip's start: one split, one refusal", 5.55, true, 3, 1 },
        { "near both ends", 14.95, false, 2, 1 },
    };
    timeline.selection = { clip, later };
    for (const Case &each : cases) {
        alerts->alerts.clear();
        movie->setMovieTime(each.time);
        EXPECT_EQ(action.shouldEnableSplit(), each.available) << each.name;
        action.splitItems();
        movietest::settle();
        EXPECT_EQ(manager().queries().movieClips().size(), each.clips) << each.name;
        ASSERT_EQ(alerts->alerts.size(), each.alerts) << each.name;
        if (each.alerts) {
            EXPECT_EQ(alerts->alerts.first().informativeText,
                      QStringLiteral("Pixmosa cannot split clips at the very beginning or very end.  Please adjust the position of "
                                     "your split."));
        }
        // Only a case that split something has a step to undo. In all of them the model must end
        // as it was, which also prepares the next case.
        if (movie->undo().canUndo())
            movie->undo().undo();
        movietest::settle();
        EXPECT_EQ(dumpModel(manager()), before) << each.name;
    }
}

// The second piece keeps the cuts that end at or after its start, and its
// sound keeps every setting.
TEST_F(TimelineCommands, SplitCopiesCutsAndSound)
{
    const auto clip = placed(clipOf(0, 12, 0), QStringLiteral("clip"));
    placedCut(*clip, 1, 2);
    placedCut(*clip, 8, 9);
    const auto audio = movietest::audioOf(*clip, 0, 12);
    audio->setVolume(0.4);
    audio->setTrackTitle(QStringLiteral("Microphone"));
    audio->setIsHidden(true);
    placed(audio, QStringLiteral("sound"));
    audio->addVolumeLevel(movietest::levelFor(*audio, 6, 7, 0.2f));
    audio->setFadeInDuration(1);
    audio->setFadeOutDuration(1.5);
    placed(clipOf(20, 5, 0), QStringLiteral("other"));
    ready();
    timeline.selection = { clip };
    // The second piece begins at 4.0001. The cut from 1 to 2 ends before that and is dropped; the
    // one from 8 to 9 stays.
    movie->setMovieTime(4);
    action.splitItems();
    movietest::settle();
    ASSERT_EQ(addedClips().size(), 1);
    const std::shared_ptr<KLMovieClip> copy = addedClips().first();
    ASSERT_EQ(copy->cuts().size(), 1) << "the cut that ends before the second piece goes";
    EXPECT_DOUBLE_EQ(copy->cuts().first()->end(), 9);
    const KLAudioTrackList sound = manager().queries().audioTracksOfClip(*copy);
    ASSERT_EQ(sound.size(), 1);
    EXPECT_DOUBLE_EQ(sound.first()->volume(), 0.4);
    EXPECT_DOUBLE_EQ(sound.first()->fadeInDuration(), 1);
    EXPECT_DOUBLE_EQ(sound.first()->fadeOutDuration(), 1.5);
    EXPECT_TRUE(sound.first()->isHidden());
    EXPECT_EQ(sound.first()->trackTitle(), QStringLiteral("Microphone"));
    // The spans equal those of the original sound, so the levels keep their times and are not
    // moved by the split.
    EXPECT_EQ(movietest::levelSpans(sound.first()->volumeLevels()), movietest::levelSpans(audio->volumeLevels()));
    undoAndRedo();
}

// A recording's screen clip split splits its camera clip at the same time,
// also when both are selected; each second piece is linked to the other.
TEST_F(TimelineCommands, SplitSplitsTheLinkedCameraClipWithTheScreen)
{
    const auto screen = placed(clipOf(0, 10, 0), QStringLiteral("screen"));
    const auto camera = placed(clipOf(0, 10, 1), QStringLiteral("camera"));
    screen->setLinkGroup(QStringLiteral("recording"));
    camera->setLinkGroup(QStringLiteral("recording"));
    ready();
    // The second round selects both linked clips. It still has to give two new pieces and not
    // four, so the camera clip must be split once, although it is both selected and linked.
    for (const KLTimelineObjectList &selection : { KLTimelineObjectList { screen }, KLTimelineObjectList { screen, camera } }) {
        SCOPED_TRACE(selection.size());
        timeline.selection = selection;
        movie->setMovieTime(4);
        action.splitItems();
        movietest::settle();
        ASSERT_TRUE(screen->trim() && camera->trim());
        EXPECT_DOUBLE_EQ(camera->trim()->end(), 4);
        const QList<std::shared_ptr<KLMovieClip>> added = addedClips();
        ASSERT_EQ(added.size(), 2);
        const auto onTrack = [&](qint64 track) {
            return *std::find_if(added.cbegin(), added.cend(), [&](const auto &clip) { return clip->trackIndex() == track; });
        };
        ASSERT_TRUE(onTrack(1)->trim());
        EXPECT_NEAR(onTrack(1)->realStartTime(), 4, 0.001);
        EXPECT_DOUBLE_EQ(onTrack(1)->realEndTime(), 10);
        // The second pieces share a new link group. With the old one they would stay linked to the
        // first pieces as well.
        EXPECT_FALSE(onTrack(0)->linkGroup().isEmpty());
        EXPECT_EQ(onTrack(0)->linkGroup(), onTrack(1)->linkGroup());
        EXPECT_NE(onTrack(0)->linkGroup(), screen->linkGroup());
        undoAndRedo();
        // undoAndRedo() ends with the split redone. This undo makes both clips whole again for the
        // next round, and ready() takes a new dump.
        movie->undo().undo();
        movietest::settle();
        ready();
    }
}

TEST(TimelineCommandCuts, CutsEndingBeforeTheTrimGo)
{
    auto clip = clipOf(0, 20, 0);
    clip->setTimelineObjectId(QStringLiteral("clip"));
    for (const auto &[start, end] : { std::pair { 1.0, 2.0 }, std::pair { 3.0, 5.0 }, std::pair { 8.0, 9.0 } }) {
        auto cut = std::make_shared<KLAddonTimelineObject>(start, end, kKLCutObjectType);
        cut->setParentTimelineObjectId(QStringLiteral("clip"));
        clip->addCut(cut);
    }
    KLAddonTimelineObject trim(5, 12, kKLTrimObjectType);
    // A static call that works on a clip outside any movie and changes its list of cuts. The trim
    // starts at 5: the cut ending at 2 goes, the one ending at 5 stays, and so does the one ending
    // at 9.
    KLTimelineObjectAction::validateCutItemsForClip(*clip, trim);
    QList<double> ends;
    for (const auto &cut : clip->cuts())
        ends.append(cut->end());
    EXPECT_EQ(ends, QList<double>({ 5.0, 9.0 })) << "a cut ending at the trim's start stays";
}

// A transition the play head lies in is divided between the two pieces;
// the other clip's end keeps an instruction of its own.
TEST_F(TimelineCommands, SplitDividesTheTransitionItLiesIn)
{
    const auto first = placed(clipOf(0, 10, 0), QStringLiteral("first"));
    const auto second = placed(clipOf(10, 10, 0), QStringLiteral("second"));
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setInstructionID(QStringLiteral("dissolve"));
    instruction->setDuration(2);
    // Builds one side of the transition. Both sides carry the instruction's identifier, and the
    // parent identifier ties each to its clip, so the clips must have theirs first.
    const auto side = [&](const KLMovieClip &clip, quint64 alignment) {
        auto end = std::make_shared<KLMovieTransitionObject>();
        end->setAlignmentType(alignment);
        end->setDuration(2);
        end->setInstructionID(instruction->instructionID());
        end->setParentTimelineObjectId(clip.timelineObjectId());
        return end;
    };
    instruction->setEndTransition(side(*first, KLMovieTransitionObject::kEndAlignment));
    instruction->setBeginTransition(side(*second, KLMovieTransitionObject::kBeginAlignment));
    manager().addTimelineObject(instruction);
    ready();
    timeline.selection = { second };
    // The clips meet at 10 and the transition lasts 2 s, so 10.5 is 0.5 s into the part on second.
    // The first piece gets 0.5, the new piece the remaining 1.5, and the end of first keeps the
    // full 2.
    movie->setMovieTime(10.5);
    action.splitItems();
    movietest::settle();
    QList<double> durations;
    for (const auto &each : manager().queries().transitionInstructions())
        durations.append(each->duration());
    std::sort(durations.begin(), durations.end());
    EXPECT_EQ(durations, QList<double>({ 0.5, 1.5, 2.0 }));
    EXPECT_EQ(manager().queries().timelineInstructionWithInstructionIdentifier(QStringLiteral("dissolve")), nullptr);
    ASSERT_EQ(addedClips().size(), 1);
    const std::shared_ptr<KLMovieClip> copy = addedClips().first();
    ASSERT_EQ(copy->transitions().size(), 1);
    EXPECT_DOUBLE_EQ(copy->transitions().first()->duration(), 1.5);
    EXPECT_EQ(first->transitions().size(), 1);
    undoAndRedo();
}

// Every command is one step: undo gives back the whole model as it was,
// redo the model after the command.
TEST_F(TimelineCommands, EachCommandIsOneStepOfUndo)
{
    const auto clip = placed(clipOf(0, 10, 0), QStringLiteral("clip"));
    placedCut(*clip, 2, 3);
    const auto other = placed(clipOf(10, 5, 1), QStringLiteral("other"));
    const auto shape = placed(annotationOf(2, 3, 2), QStringLiteral("shape"));
    movie->setMovieTime(4);
    struct Case
    {
        const char *name;
        KLTimelineObjectList selection;
        std::function<void()> command;
    };
    // other and shape each appear in two rows. They can be used again because every round ends
    // with an undo that puts them back. The split row needs the play head at 4, inside clip.
    const Case cases[] = {
        { "delete a clip and an annotation", { other, shape }, [&] { action.deleteItems(); } },
        { "cut a clip", { other }, [&] { action.cutItems(); } },
        { "duplicate an annotation", { shape }, [&] { action.duplicateItems(); } },
        { "split a clip with a cut", { clip }, [&] { action.splitItems(); } },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        ready();
        timeline.selection = each.selection;
        each.command();
        undoAndRedo();
        movie->undo().undo();
        movietest::settle();
    }
}

// A cut clip whose media are gone cannot be pasted: an alert, the model as it was.
TEST_F(TimelineCommands, PasteOfAClipWithoutMediaSaysSoAndChangesNothing)
{
    // A second clip has to be there, because cut is not available when the selection holds every
    // clip of the movie.
    placed(clipOf(0, 10, 0), QStringLiteral("base"));
    const auto missing = placed(clipOf(10, 10, 0), QStringLiteral("missing"));
    timeline.selection = { missing };
    action.cutItems();
    // Called after the cut, so the dump shows the movie without the clip and the history is empty.
    // canUndo() being false below then shows that the refused paste recorded no step.
    ready();
    // Paste is offered although the clip has no media; the lack is reported only by pasteItems().
    ASSERT_TRUE(action.shouldEnablePaste());
    action.pasteItems();
    movietest::settle();
    EXPECT_EQ(dumpModel(manager()), before);
    EXPECT_FALSE(movie->undo().canUndo());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("Missing Pasted Media Title"));
}
