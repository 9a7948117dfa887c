/*
 * Carries out the edits of a project's timeline: adding and removing clips, annotations, sounds,
 * animations and transitions, and moving objects in time. An edit typically changes the registry
 * or the parent object, posts an add or remove notification if asked, and raises flags on the
 * manager's refresh, which gathers them into one later delegate call. Clips need the most care,
 * since their bounds annotation and their transition ends are detached and put back with them.
 * Bounds taken off with a clip wait in mDetachedBounds, so adding that clip again restores them in
 * their old place.
 */
#include "shared/movie/KLMovieTimeEdits.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "MovieLogging.h"
#include "ObjectNotifications.h"

#include "platform/foundation/NotificationCenter.h"

// --- Clips -------------------------------------------------------------------------------------

// Gives the object its manager and, when it has none, an identifier, and
// lists it once, last.
void KLMovieTimeEdits::storeLast(const std::shared_ptr<KLPrimaryTimelineObject> &object, quint64 type, bool notify)
{
    object->setTimeManager(mManager.weak_from_this());
    // An object that is added again keeps its identifier, so references by identifier, such as a
    // transition end's parent, still find it.
    if (object->timelineObjectId().isEmpty())
        object->setTimelineObjectId(KLMovieTimeManager::newIdentifier());
    mManager.registry().moveToEnd(type, object);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateAddNotification, { object });
}

void KLMovieTimeEdits::addClip(const std::shared_ptr<KLMovieClip> &clip, bool notify)
{
    if (clip)
        storeClip(clip, notify, true);
}

void KLMovieTimeEdits::addClipUpdatingBounds(const std::shared_ptr<KLMovieClip> &clip, bool updateBounds)
{
    if (clip && mManager.acceptsObject(*clip))
        storeClip(clip, true, updateBounds);
}

void KLMovieTimeEdits::storeClip(const std::shared_ptr<KLMovieClip> &clip, bool notify, bool updateBounds)
{
    storeLast(clip, kKLClipObjectType, notify);
    mManager.refresh().observeClip(clip);
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate(true);
    // A clip taken out by removeClip left its bounds annotation and slot here. addAnnotation lists
    // the annotation last, so placeAnnotation must follow it to bring it back to its slot. A clip
    // with no stored bounds goes through addClipBoundObject instead.
    if (const DetachedBounds bounds = mDetachedBounds.take(clip.get()); bounds.annotation) {
        addAnnotation(bounds.annotation);
        mManager.annotationOrder().placeAnnotation(bounds.annotation, bounds.slot);
        mManager.canvas().updateBoundsRectForClip(clip, mManager.originalProjectBounds(), updateBounds);
        mManager.canvas().didEndUpdateFinalBoundsForClip(clip);
    } else {
        mManager.canvas().addClipBoundObject(clip, updateBounds);
    }
    linkTransitions(*clip, true);
}

// The only clip of a project is not removed: the result is false and nothing is taken out, yet a
// refresh is still requested. With two or more clips, the result is true only if the registry gave
// the clip up.
bool KLMovieTimeEdits::removeClip(const std::shared_ptr<KLMovieClip> &clip, bool notify)
{
    if (!clip)
        return false;
    bool removed = false;
    if (mManager.queries().movieClips().size() >= 2 && mManager.registry().remove(kKLClipObjectType, clip)) {
        if (notify)
            mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { clip });
        linkTransitions(*clip, false);
        if (const std::shared_ptr<KLMovieAnnotation> bounds = mManager.queries().clipBoundAnnotationFor(*clip)) {
            // The slot has to be read before didRemoveAnnotation takes the annotation out of the
            // order.
            const qsizetype slot = mManager.annotationOrder().slotOfAnnotation(bounds);
            mManager.annotationOrder().didRemoveAnnotation(bounds);
            mManager.registry().remove(kKLAnnotationObjectType, bounds);
            if (notify)
                mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { bounds });
            // Kept under the clip's address for storeClip, which puts the same annotation back if
            // this clip object is added again.
            mDetachedBounds.insert(clip.get(), { bounds, slot });
        }
        mManager.refresh().rearrange();
        removed = true;
    }
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
    return removed;
}

// Connects or disconnects the clip's transition ends on the instruction's side; clip.transitions()
// is left alone, which is what lets a removed clip be linked again. Say clip A holds the begin end
// and clip B the other: removing B clears the instruction's end transition and empties the
// secondary clip identifier on A's end, and adding B back restores both.
void KLMovieTimeEdits::linkTransitions(const KLMovieClip &clip, bool link)
{
    const QString identifier = link ? clip.timelineObjectId() : QString();
    for (const std::shared_ptr<KLMovieTransitionObject> &end : clip.transitions()) {
        const std::shared_ptr<KLMovieTransitionInstruction> instruction
            = mManager.queries().timelineInstructionWithInstructionIdentifier(end->instructionID());
        if (!instruction)
            continue;
        const std::shared_ptr<KLMovieTransitionObject> held = link ? end : nullptr;
        std::shared_ptr<KLMovieTransitionObject> other;
        if (end->alignmentType() == KLMovieTransitionObject::kBeginAlignment) {
            instruction->setBeginTransition(held);
            other = instruction->endTransition();
        } else {
            instruction->setEndTransition(held);
            other = instruction->beginTransition();
        }
        if (other)
            other->setSecondaryClipId(identifier);
    }
}

// --- Annotations ---------------------------------------------------------------------------------

void KLMovieTimeEdits::addAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation, bool notify)
{
    if (!annotation)
        return;
    storeLast(annotation, kKLAnnotationObjectType, notify);
    const std::shared_ptr<KLMovieInterface> movie = mManager.movie();
    // Without a movie the length counts as 0, so an annotation that ends after 0 raises the flag.
    // With a movie of length 10, one ending at 12 raises it and one ending at 8 does not.
    const double playing = movie ? movie->duration() : 0.0;
    if (annotation->realEndTime() > playing)
        mManager.refresh().setShouldUpdateComposition(true);
    updateAfterAnnotationChange(*annotation);
}

bool KLMovieTimeEdits::removeAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation, bool notify)
{
    if (!annotation || annotation->isProjectCanvas())
        return false;
    // A clip's bounds are not removed on their own while the clip is in the project: the request
    // turns into removeClip, which takes both and refuses when it is the only clip. The base
    // clip's bounds are refused outright. Bounds whose clip has already left the project fall
    // through and are removed like other annotations.
    if (const auto bounds = std::dynamic_pointer_cast<KLClipBoundsObject>(annotation->annotation())) {
        const std::shared_ptr<KLMovieClip> clip = bounds->representedObject();
        const std::shared_ptr<KLMovieInterface> movie = mManager.movie();
        if (clip && movie && clip == movie->baseClip())
            return false;
        // A clip in the project goes, and takes its bounds with it.
        if (clip && mManager.registry().contains(kKLClipObjectType, clip))
            return removeClip(clip, notify);
    }
    mManager.annotationOrder().didRemoveAnnotation(annotation);
    mManager.registry().remove(kKLAnnotationObjectType, annotation);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { annotation });
    if (annotation->realEndTime() > mManager.queries().playerDuration())
        mManager.refresh().setShouldUpdateComposition(true);
    updateAfterAnnotationChange(*annotation);
    return true;
}

// Passes a refresh on only if the composition flag is up, so callers raise it first; an annotation
// within the movie's length asks for none by itself.
void KLMovieTimeEdits::updateAfterAnnotationChange(const KLMovieAnnotation &)
{
    if (mManager.refresh().shouldUpdateComposition())
        mManager.refresh().notifyDelegate();
}

// --- Sound ---------------------------------------------------------------------------------------

void KLMovieTimeEdits::announceSoundChange(const KLAudioTrack &track, bool volumeOnly)
{
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = track.keyTimelineObject()) {
        QVariantMap info { { kChangeCompositionObjects, QVariant::fromValue(KLTimelineObjectList { key }) } };
        if (volumeOnly) {
            info.insert(kUpdateComposionParamName, false);
            info.insert(kUpdateVideoParamName, false);
        }
        mManager.post(kChangeCompositionNotification, info);
    }
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
}

void KLMovieTimeEdits::changeVolume(float volume, const std::shared_ptr<KLAudioTrack> &track)
{
    if (!track)
        return;
    track->setVolume(double(volume));
    announceSoundChange(*track, true);
}

void KLMovieTimeEdits::changeFadeInVolume(float seconds, const std::shared_ptr<KLAudioTrack> &track)
{
    if (!track)
        return;
    track->setFadeInDuration(double(seconds));
    announceSoundChange(*track, false);
}

void KLMovieTimeEdits::changeFadeOutVolume(float seconds, const std::shared_ptr<KLAudioTrack> &track)
{
    if (!track)
        return;
    track->setFadeOutDuration(double(seconds));
    announceSoundChange(*track, false);
}

void KLMovieTimeEdits::addVolumeLevelObject(const std::shared_ptr<KLVolumeLevelObject> &level, bool notify)
{
    // Levels are held by their audio track, not by the registry, so one without such a parent has
    // nowhere to go; a null level ends here too.
    const auto parent = level ? std::dynamic_pointer_cast<KLAudioTrack>(level->parentTimelineObject()) : nullptr;
    if (!parent) {
        qCWarning(lcMovieModel) << "A volume level is refused: its parent is no audio clip of the project";
        return;
    }
    parent->addVolumeLevel(level);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateAddNotification, { level });
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
}

bool KLMovieTimeEdits::removeVolumeLevelObject(const std::shared_ptr<KLVolumeLevelObject> &level, bool notify)
{
    if (!level)
        return false;
    if (const auto parent = std::dynamic_pointer_cast<KLAudioTrack>(level->parentTimelineObject()))
        parent->removeVolumeLevel(level);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { level });
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
    return true;
}

void KLMovieTimeEdits::addAudioTrack(const std::shared_ptr<KLAudioTrack> &track, bool notify)
{
    if (!track)
        return;
    storeLast(track, kKLAudioClipObjectType, notify);
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
}

bool KLMovieTimeEdits::removeAudioTrack(const std::shared_ptr<KLAudioTrack> &track, bool notify)
{
    if (!track)
        return false;
    mManager.registry().remove(kKLAudioClipObjectType, track);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { track });
    return true;
}

void KLMovieTimeEdits::addBackgroundMusicObject(const std::shared_ptr<KLBackGroundAudioTrack> &music, bool notify)
{
    if (!music)
        return;
    // Holds the manager weakly: the music object may outlive it, and a strong reference here would
    // keep the manager alive for as long as the music holds its observer.
    music->setObserver([manager = mManager.weak_from_this()](const QString &key) {
        if (const std::shared_ptr<KLMovieTimeManager> self = manager.lock())
            self->refresh().backgroundMusicDidChange(key);
    });
    music->setTimeManager(mManager.weak_from_this());
    mManager.registry().append(music->type(), music);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateAddNotification, { music });
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
}

bool KLMovieTimeEdits::removeBackgroundMusicObject(const std::shared_ptr<KLBackGroundAudioTrack> &music, bool notify)
{
    if (!music)
        return false;
    // Detached first, so a later change of volume or asset on the removed music no longer asks for
    // a refresh.
    music->setObserver({});
    mManager.registry().remove(music->type(), music);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { music });
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
    return true;
}

// --- Animations and transitions ---------------------------------------------------------------------

void KLMovieTimeEdits::addAnimationObject(const std::shared_ptr<KLMovieAnimation> &animation, bool notify)
{
    // An animation is held by its parent object and not listed in the registry; without a parent
    // nothing happens, not even a notification.
    const std::shared_ptr<KLPrimaryTimelineObject> parent = animation ? animation->parentTimelineObject() : nullptr;
    if (!parent)
        return;
    // Set before the parent and the observers get the animation, so they see the zoom with the
    // project's final bounds.
    if (const auto zoom = std::dynamic_pointer_cast<KLMovieZoomAnimation>(animation))
        zoom->setZoomCanvasRect(mManager.finalProjectBounds());
    parent->addTimelineAnimationObject(animation);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateAddNotification, { animation });
    if (mManager.refresh().shouldUpdateComposition())
        mManager.refresh().notifyDelegate();
    // Posted from the first clip, whichever object carries the animation; a project without clips
    // posts nothing.
    if (const KLClipList clips = mManager.queries().movieClips(); !clips.isEmpty())
        postFromObject(KLCompositionInstructionDidChangeNotification, *clips.first());
}

bool KLMovieTimeEdits::removeAnimationObject(const std::shared_ptr<KLMovieAnimation> &animation, bool notify)
{
    if (!animation)
        return false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> parent = animation->parentTimelineObject())
        parent->removeTimelineAnimationObject(animation);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { animation });
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
    if (const KLClipList clips = mManager.queries().movieClips(); !clips.isEmpty())
        postFromObject(KLCompositionInstructionDidChangeNotification, *clips.first());
    return true;
}

// The last two steps depend on their order: the ends must be attached to their clips before the
// playing clips are worked out again, because a transition changes when a clip counts as playing.
void KLMovieTimeEdits::addTransitionInstructionObject(const std::shared_ptr<KLMovieTransitionInstruction> &instruction,
                                                      bool notify)
{
    if (!instruction)
        return;
    mManager.registry().append(instruction->type(), instruction);
    instruction->setTimeManager(mManager.weak_from_this());
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateAddNotification, { instruction });
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
    attachTransitionEnds(*instruction, true);
    playingClipsMayHaveChanged();
}

bool KLMovieTimeEdits::removeTransitionInstructionObject(const std::shared_ptr<KLMovieTransitionInstruction> &instruction,
                                                         bool notify)
{
    if (!instruction)
        return false;
    mManager.registry().remove(instruction->type(), instruction);
    if (notify)
        mManager.postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { instruction });
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.refresh().notifyDelegate();
    attachTransitionEnds(*instruction, false);
    playingClipsMayHaveChanged();
    return true;
}

// A transition widens the spans in which its clips play: the clips playing
// now may be others, though the time stands still.
void KLMovieTimeEdits::playingClipsMayHaveChanged()
{
    // The time equals the stored one, so no time notification goes out;
    // kCurrentClipChangedNotification is posted only if the set of clips differs.
    mManager.refresh().updateComposition(mManager.refresh().movieCurrentTime());
}

void KLMovieTimeEdits::attachTransitionEnds(const KLMovieTransitionInstruction &instruction, bool attach)
{
    for (const std::shared_ptr<KLMovieTransitionObject> &end : { instruction.beginTransition(), instruction.endTransition() }) {
        // linkTransitions leaves a side empty while its clip is out of the project.
        if (!end)
            continue;
        end->setTimeManager(mManager.weak_from_this());
        const auto clip
            = std::dynamic_pointer_cast<KLMovieClip>(mManager.queries().timelineObjectWithIdentifier(end->parentTimelineObjectId()));
        // The parent identifier may match no object, or one that is not a clip; such an end gets
        // its manager, but no clip is changed or announced.
        if (!clip)
            continue;
        if (attach)
            clip->addTransition(end);
        else
            clip->removeTransition(end);
        postFromObject(kChangeCompositionNotification, *clip);
    }
}

// --- Times -------------------------------------------------------------------------------------------

void KLMovieTimeEdits::announceLengthChange(double before, const std::shared_ptr<KLTimelineObject> &object)
{
    // Compared in milliseconds, so that tiny floating-point differences in the total do not count
    // as a new length. A change to an object that is not primary is not announced here, even if
    // the length differs.
    if (std::dynamic_pointer_cast<KLPrimaryTimelineObject>(object)
        && KLMilliseconds(before) != KLMilliseconds(mManager.queries().movieDuration()))
        mManager.timeManagerDidUpdatePrimaryObjects({ object }, true);
}

void KLMovieTimeEdits::updateDuration(double duration, const std::shared_ptr<KLTimelineObject> &object)
{
    if (!object)
        return;
    // Measured before the change, since announceLengthChange reads the new length itself.
    const double before = mManager.queries().movieDuration();
    object->setDuration(duration);
    announceLengthChange(before, object);
}

void KLMovieTimeEdits::updateStartTime(double start, double end, const std::shared_ptr<KLTimelineObject> &object)
{
    // Both ends must match for the call to stop here; it then leaves no undo entry behind.
    if (!object || (KLSameMillisecond(object->start(), start) && KLSameMillisecond(object->end(), end)))
        return;
    const double oldStart = object->start();
    const double oldEnd = object->end();
    // Registered with the old times before they are overwritten. Undoing calls this method again,
    // which registers the opposite step in turn. The closure shares ownership of the object, so it
    // stays valid even after the object leaves the project.
    mManager.registerUndo(
        [oldStart, oldEnd, object](KLMovieTimeManager &manager) { manager.edits().updateStartTime(oldStart, oldEnd, object); });
    const double before = mManager.queries().movieDuration();
    // The clip's followers move with it; its undo moves them back.
    if (const auto primary = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(object))
        for (const std::shared_ptr<KLPrimaryTimelineObject> &follower : mManager.queries().linkedFollowers({ primary }))
            follower->setStartTime(follower->start() + start - oldStart, follower->end() + end - oldEnd);
    object->setStartTime(start, end);
    announceLengthChange(before, object);
}
