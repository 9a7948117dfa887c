/*
 * Splits the selected clips at the movie's current time, so that each leaves two pieces that play
 * one after the other. splitItems gathers the clips, opens one undo group and calls splitClip on
 * each; that shortens the clip, adds the second pieces with their audio, then hands the clip to
 * splitTransitions, which divides or moves its transitions. Changes to objects already in the
 * timeline go through the datasource's container, while the local helpers only build loose
 * objects. Pieces, audio, levels and transitions are tied together by id, so a new id is set
 * before anything refers to it.
 */
#include "shared/timeline/KLTimelineObjectAction.h"

#include "shared/timeline/KLTimelineObjectActionDatasource.h"

#include "KLTimelineStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/undo/KLUndoManager.h"

#include <algorithm>

namespace {

// Each piece must come out at least kSplitEdgeDistance long, and exactly that length is allowed.
// For a clip from 10 to 20 the time may run from 10 plus the distance to 20 minus it. A time
// outside the clip makes one difference negative, which a positive distance turns down as well.
bool isSplittableAt(const KLMovieClip &clip, double time)
{
    return time - clip.realStartTime() >= KLTimelineObjectAction::kSplitEdgeDistance
        && clip.realEndTime() - time >= KLTimelineObjectAction::kSplitEdgeDistance;
}

// The bounds are in the clip's own time, not the timeline's. The trim belongs to no clip until the
// caller sets it on one or hands it to the container.
std::shared_ptr<KLAddonTimelineObject> trimOf(double start, double end, const std::shared_ptr<KLMovieTimeManager> &manager)
{
    std::shared_ptr<KLAddonTimelineObject> trim = KLAddonTimelineObject::makeTrimTimelineObject();
    trim->setTimeManager(manager);
    trim->setStart(start);
    trim->setEnd(end);
    return trim;
}

// The audio clip again, for the second piece: the same media and every
// setting of its sound.
std::shared_ptr<KLAudioTrack> audioCopy(const KLAudioTrack &audio, const KLMovieClip &piece,
                                        const std::shared_ptr<KLMovieTimeManager> &manager)
{
    auto copy = std::make_shared<KLAudioTrack>(audio.audioAsset(), audio.track());
    // A fresh id, needed before the loop below, where the copied levels name it as their parent.
    copy->setTimelineObjectId(KLMovieTimeManager::newIdentifier());
    copy->setTimeManager(manager);
    copy->setType(kKLAudioClipObjectType);
    copy->setTrackIndex(audio.trackIndex());
    copy->setChildIndex(audio.childIndex());
    copy->setTrackTitle(audio.trackTitle());
    copy->setStart(audio.start());
    copy->setDuration(audio.duration());
    // Ties the sound to the second piece; with the old key it would still belong to the first.
    copy->setKeyTimelineObjectId(piece.timelineObjectId());
    copy->setVolume(audio.volume());
    KLVolumeLevelList levels;
    for (const std::shared_ptr<KLVolumeLevelObject> &level : audio.volumeLevels()) {
        // Levels are copied rather than shared, since giving a shared level a new parent would
        // take it away from the first piece's audio.
        std::shared_ptr<KLVolumeLevelObject> own = level->copyAs<KLVolumeLevelObject>();
        own->setParentTimelineObjectId(copy->timelineObjectId());
        own->setTimeManager(manager);
        levels.append(own);
    }
    copy->setVolumeLevels(levels);
    copy->setFadeInDuration(audio.fadeInDuration());
    copy->setFadeOutDuration(audio.fadeOutDuration());
    copy->setIsHidden(audio.isHidden());
    return copy;
}

// Carries over just the two types, under a new id. The result has no ends and no start yet: endOf
// attaches the ends, and a caller that needs the old start sets it.
std::shared_ptr<KLMovieTransitionInstruction> instructionLike(const KLMovieTransitionInstruction &model, double duration,
                                                              const QString &parent)
{
    auto made = std::make_shared<KLMovieTransitionInstruction>();
    made->setInstructionID(KLMovieTimeManager::newIdentifier());
    made->setType(model.type());
    made->setTransitionType(model.transitionType());
    made->setDuration(duration);
    made->setParentTimelineObjectId(parent);
    return made;
}

// A new end of the instruction, on the clip named by `parent`.
std::shared_ptr<KLMovieTransitionObject> endOf(const std::shared_ptr<KLMovieTransitionInstruction> &instruction,
                                               quint64 alignment, double duration, const QString &parent)
{
    // End and instruction point at each other. The id is stored beside the pointer because
    // instructionOf finds instructions by id.
    auto end = std::make_shared<KLMovieTransitionObject>();
    end->setInstruction(instruction);
    end->setInstructionID(instruction->instructionID());
    end->setAlignmentType(alignment);
    end->setTransitionType(instruction->transitionType());
    end->setDuration(duration);
    end->setParentTimelineObjectId(parent);
    // Whatever is not a begin alignment is filed as the end transition, the same reading
    // splitTransitions makes.
    if (alignment == KLMovieTransitionObject::kBeginAlignment)
        instruction->setBeginTransition(end);
    else
        instruction->setEndTransition(end);
    return end;
}

// The same end again, for a new instruction; its other clip renamed.
std::shared_ptr<KLMovieTransitionObject> copyEnd(const std::shared_ptr<KLMovieTransitionObject> &end,
                                                 const std::shared_ptr<KLMovieTransitionInstruction> &instruction,
                                                 const QString &from, const QString &to)
{
    // An instruction need not have both ends, so a missing one passes through and callers can copy
    // both without asking.
    if (!end)
        return nullptr;
    // With A renamed to A2, an end on A goes to A2 while an end on B stays on B. Equal names for
    // `from` and `to` change nothing.
    const QString parent = end->parentTimelineObjectId() == from ? to : end->parentTimelineObjectId();
    const std::shared_ptr<KLMovieTransitionObject> copy = endOf(instruction, end->alignmentType(), end->duration(), parent);
    copy->setSecondaryClipId(end->secondaryClipId() == from ? to : end->secondaryClipId());
    return copy;
}

} // namespace

// One clip that can be split is enough, so splitItems may still turn down others in the same
// selection.
bool KLTimelineObjectAction::shouldEnableSplit() const
{
    const std::shared_ptr<KLMovieInterface> movie = mDatasource ? mDatasource->movie() : nullptr;
    // A movie here also proves that the datasource is set, so it can be read without another
    // check.
    if (!movie || !mDatasource->clipCellCount())
        return false;
    const double time = movie->currentTime();
    for (const std::shared_ptr<KLTimelineObject> &object : selectedObjects()) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        if (clip && object->type() == kKLClipObjectType && isSplittableAt(*clip, time))
            return true;
    }
    return false;
}

void KLTimelineObjectAction::splitItems()
{
    const std::shared_ptr<KLMovieInterface> movie = mDatasource ? mDatasource->movie() : nullptr;
    if (!movie || !mDatasource->clipCellCount() || !mDatasource->timelineObjectContainer())
        return;
    const double time = movie->currentTime();
    QList<std::shared_ptr<KLMovieClip>> clips;
    for (const std::shared_ptr<KLTimelineObject> &object : selectedObjects()) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        // This asks only that the clip contains the time. A clip hit too near its edge therefore
        // stays in the list, is refused by splitClip and brings up the alert, while one the time
        // misses is passed over in silence.
        if (clip && object->type() == kKLClipObjectType && clip->containsTimeInRealTimeline(time))
            clips.append(clip);
    }
    // A follower is split with the clip it follows.
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    // removeIf changes the list while its test runs, so the test compares against this untouched
    // copy. With A and its follower B both selected, B drops out here and is split when splitClip
    // reaches A; left in, it would be split twice.
    const QList<std::shared_ptr<KLMovieClip>> selected = clips;
    clips.removeIf([&](const std::shared_ptr<KLMovieClip> &clip) {
        return std::any_of(selected.cbegin(), selected.cend(), [&](const std::shared_ptr<KLMovieClip> &other) {
            return other != clip && manager->queries().linkedFollowers({ other }).contains(std::static_pointer_cast<KLPrimaryTimelineObject>(clip));
        });
    });
    // Leaving before the group is opened keeps an empty step out of the undo history.
    if (clips.isEmpty())
        return;
    // The whole split, every clip of it, is one step of undo.
    const std::shared_ptr<KLUndoManager> undo = mUndoManager.lock();
    if (undo)
        undo->beginUndoGrouping();
    bool refused = false;
    // splitClip stands first in the condition so that it runs for each clip even after a refusal;
    // with the operands swapped, the first refusal would keep the rest from being split.
    for (const std::shared_ptr<KLMovieClip> &clip : clips)
        refused = !splitClip(clip, time) || refused;
    if (undo)
        undo->endUndoGrouping();
    if (!refused)
        return;
    // However many clips were refused there is one alert, and the clips that could be split stay
    // split.
    KLAlertRequest request;
    request.messageText = timelineString(QStringLiteral("Unable To split clip"));
    request.informativeText = QStringLiteral("%1 cannot split clips at the very beginning or very end.  Please adjust the "
                                             "position of your split.")
                                  .arg(KLAppInfo::appName());
    request.defaultButton = timelineString(QStringLiteral("OK"));
    KLAlertPresenter::show(request);
}

// The first piece keeps the clip and ends at the time; the second, a copy
// with the same cuts and sound, plays from just after it to the old end.
// Both trims are in the clip's own time, the cuts before the time put back.
// The clip's followers (its recording's camera clip) are split with it, as
// their first pieces take its trim: the second pieces are linked anew.
bool KLTimelineObjectAction::splitClip(const std::shared_ptr<KLMovieClip> &clip, double time)
{
    // Tested before anything is built or changed, so a false result leaves the clip as it was.
    if (!isSplittableAt(*clip, time))
        return false;
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    KLTimelineObjectContainer *container = mDatasource->timelineObjectContainer();
    // The bounds are read now because updateTrim below replaces the trim. Without a trim the clip
    // runs from 0 to its full duration.
    const std::shared_ptr<KLAddonTimelineObject> trim = clip->trim();
    const double trimStart = trim ? trim->start() : 0.0;
    const double trimEnd = trim ? trim->end() : clip->duration();
    // For a clip starting at 10 and a time of 14, fromPlayTime is given 4, the distance into the
    // clip as it plays.
    const double at = clip->fromPlayTime(time - clip->start());
    const KLPrimaryObjectList followers = manager->queries().linkedFollowers({ clip });
    // The second pieces share one new group, which links them to each other and not to the first
    // pieces. A clip without followers gets an empty group.
    const QString group = followers.isEmpty() ? QString() : KLMovieTimeManager::newIdentifier();
    QList<std::shared_ptr<KLMovieClip>> seconds;
    // The clip goes first, so its copy is at index 0 and follower n's copy at n + 1. The loop
    // below and the call to splitTransitions rely on that order.
    for (const std::shared_ptr<KLPrimaryTimelineObject> &piece : KLPrimaryObjectList { clip } + followers) {
        // The cast is unchecked: linkedFollowers has to yield movie clips.
        std::shared_ptr<KLMovieClip> copy = copyOfClip(static_cast<KLMovieClip &>(*piece), manager);
        copy->setLinkGroup(group);
        // With a trim from 2 to 12 and `at` equal to 7, the first piece gets 2 to 7 and the second
        // 7 plus kSplitOffset to 12. Followers are given the clip's bounds, not their own.
        std::shared_ptr<KLAddonTimelineObject> second = trimOf(at + kSplitOffset, trimEnd, manager);
        validateCutItemsForClip(*copy, *second);
        copy->setTrim(second);
        seconds.append(copy);
    }

    // The copies exist by now, so they were taken from the clip while it still had its old trim.
    container->updateTrim(trimOf(trimStart, at, manager), trim, clip);
    for (qsizetype index = 0; index < seconds.size(); ++index) {
        const auto &piece = index == 0 ? clip : std::static_pointer_cast<KLMovieClip>(followers.at(index - 1));
        container->addTimelineObject(seconds.at(index));
        // The piece is added before its sound, whose key names it. The first piece keeps its own
        // tracks.
        for (const std::shared_ptr<KLAudioTrack> &audio : manager->queries().audioTracksOfClip(*piece))
            container->addTimelineObjectWithoutTrackShift(audioCopy(*audio, *seconds.at(index), manager));
    }
    splitTransitions(*clip, *seconds.first(), time);
    return true;
}

// Drops the cuts that end before the trim starts, as they lie wholly in the first piece. With a
// trim starting at 7, a cut from 3 to 5 goes and one from 6 to 8 stays, as does one ending exactly
// at 7.
void KLTimelineObjectAction::validateCutItemsForClip(KLPrimaryTimelineObject &clip, const KLAddonTimelineObject &trim)
{
    KLCutList before;
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : clip.cuts())
        if (trim.start() > cut->end())
            before.append(cut);
    // Removal waits for a second pass so that the list of cuts does not change while it is being
    // walked.
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : before)
        clip.removeCut(cut);
}

// Gives null when there is no manager or no instruction with that id; the callers then leave the
// transition alone.
std::shared_ptr<KLMovieTransitionInstruction> KLTimelineObjectAction::instructionOf(const KLMovieTransitionObject &transition) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    return manager ? manager->queries().timelineInstructionWithInstructionIdentifier(transition.instructionID()) : nullptr;
}

// Every change goes through the edit layer, new instructions for old ones,
// so that undo puts the old ones back as they were; the model attaches each
// instruction's ends to the clips they name.
void KLTimelineObjectAction::splitTransitions(const KLMovieClip &clip, const KLMovieClip &copy, double time)
{
    // Whole milliseconds keep tiny rounding differences from deciding whether the time falls
    // inside a transition.
    const qint64 at = KLMilliseconds(time);
    // An end transition to be moved is only noted in the loop. A begin transition out of reach
    // needs no change, as the first piece still starts the clip.
    std::shared_ptr<KLMovieTransitionObject> moving;
    for (const std::shared_ptr<KLMovieTransitionObject> &transition : clip.transitions()) {
        const bool atEnd = transition->alignmentType() != KLMovieTransitionObject::kBeginAlignment;
        const double start = atEnd ? clip.realEndTime() - transition->duration() : clip.realStartTime();
        // The first moment counts as inside and the last does not: a begin transition from 10
        // lasting 2 is divided at 11 but left whole at 12.
        if (at >= KLMilliseconds(start) && at < KLMilliseconds(start + transition->duration()))
            divideTransition(*transition, start, clip, copy, time);
        else if (atEnd)
            moving = transition;
    }
    if (moving)
        moveTransition(*moving, clip, copy);
}

void KLTimelineObjectAction::divideTransition(const KLMovieTransitionObject &transition, double start, const KLMovieClip &clip,
                                              const KLMovieClip &copy, double time)
{
    const std::shared_ptr<KLMovieTransitionInstruction> instruction = instructionOf(transition);
    if (!instruction)
        return;
    KLTimelineObjectContainer *container = mDatasource->timelineObjectContainer();
    // The local pointer keeps the old instruction alive after its removal, as its types, parent
    // and ends are still read below.
    container->removeTimelineObject(instruction);
    const quint64 alignment = transition.alignmentType();
    // The two shares add up to the old duration: a transition of 2 starting at 10 and divided at
    // 10.5 leaves 0.5 on the first piece and 1.5 on the second.
    const double first = time - start;
    const auto before = instructionLike(*instruction, first, instruction->parentTimelineObjectId());
    endOf(before, alignment, first, clip.timelineObjectId());
    const auto after = instructionLike(*instruction, transition.duration() - first, copy.timelineObjectId());
    endOf(after, alignment, transition.duration() - first, copy.timelineObjectId());
    // The other clip's end stays, by itself, in an instruction of its own.
    const std::shared_ptr<KLMovieTransitionObject> other
        = alignment == KLMovieTransitionObject::kBeginAlignment ? instruction->endTransition() : instruction->beginTransition();
    if (other) {
        const auto alone = instructionLike(*instruction, instruction->duration(), instruction->parentTimelineObjectId());
        alone->setType(kKLTransitionObjectType);
        // The end keeps its clip and its full duration, but names no second clip any more, since
        // it now stands without a partner.
        copyEnd(other, alone, {}, {})->setSecondaryClipId({});
        container->addTimelineObject(alone);
    }
    // Both go in complete, with their ends already set, so that the model has ends to attach.
    container->addTimelineObject(before);
    container->addTimelineObject(after);
}

// An end transition the split does not reach goes with the second piece,
// which now ends the clip.
void KLTimelineObjectAction::moveTransition(const KLMovieTransitionObject &transition, const KLMovieClip &clip,
                                            const KLMovieClip &copy)
{
    const std::shared_ptr<KLMovieTransitionInstruction> instruction = instructionOf(transition);
    if (!instruction)
        return;
    KLTimelineObjectContainer *container = mDatasource->timelineObjectContainer();
    const QString from = clip.timelineObjectId();
    const QString to = copy.timelineObjectId();
    const QString parent = instruction->parentTimelineObjectId() == from ? to : instruction->parentTimelineObjectId();
    const auto moved = instructionLike(*instruction, instruction->duration(), parent);
    // instructionLike leaves the start unset, and a moved transition keeps its old one.
    moved->setStart(instruction->start());
    // Both ends need renaming. When A, joined to B, is split into A and A2, A's end moves to A2,
    // while B's end stays on B and names A2 as its second clip.
    copyEnd(instruction->beginTransition(), moved, from, to);
    copyEnd(instruction->endTransition(), moved, from, to);
    container->removeTimelineObject(instruction);
    container->addTimelineObject(moved);
}
