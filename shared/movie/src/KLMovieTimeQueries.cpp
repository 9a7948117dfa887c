/*
 * Answers questions about a movie's timeline without changing it. The lists are built anew from
 * the manager's registry on each call, narrowed to one class and then filtered by track, time or
 * link. Clips come sorted by track and start, and the single-clip lookups depend on that order to
 * decide between several matches. Animations, cuts and volume levels are gathered from the objects
 * that own them, the last two as copies. Two time scales are in use: plain start and end, and the
 * "real" times at which an object plays, so a caller has to pick the query that matches its time.
 */
#include "shared/movie/KLMovieTimeQueries.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieAnimation.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "TimelineLists.h"

#include "shared/annotations/KLDrawableObject.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kCopyrightToolId = QStringLiteral("826");

// The result keeps the order of the input and shares its objects. The test receives a dereferenced
// pointer, so the list must not contain null.
template<typename Object, typename Test>
QList<std::shared_ptr<Object>> selected(const QList<std::shared_ptr<Object>> &objects, Test test)
{
    QList<std::shared_ptr<Object>> found;
    for (const std::shared_ptr<Object> &object : objects)
        if (test(*object))
            found.append(object);
    return found;
}

// Only the pointer type changes; the new list refers to the same objects.
template<typename Object>
KLPrimaryObjectList asPrimaries(const QList<std::shared_ptr<Object>> &objects)
{
    return KLPrimaryObjectList(objects.cbegin(), objects.cend());
}

// For an asset at /a/b/clip.mov this gives /a/b. A clip without an asset gives an empty string.
QString folderOf(const KLMovieClip &clip)
{
    return clip.asset() ? QFileInfo(clip.asset()->path()).path() : QString();
}

} // namespace

// --- By type -------------------------------------------------------------------------------------

KLTimelineObjectList KLMovieTimeQueries::movieTimelineObjectsOfType(quint64 type) const
{
    // The listed types need more than the registry's raw list: clips are sorted, annotations are
    // filtered by class, and the other three are collected from their owners. Cuts and volume
    // levels come back as copies, so changing one of those does not change the timeline.
    switch (type) {
    case kKLClipObjectType:
        return timelineObjectList(movieClips());
    case kKLAnnotationObjectType:
        return timelineObjectList(annotations());
    case kKLCutObjectType:
        return timelineObjectList(allCuts());
    case kKLVolumeLevelObjectType:
        return timelineObjectList(allVolumeLevels());
    case kKLZoomAnimationObjectType:
        return timelineObjectList(animationObjects());
    default:
        return mManager.timelineObjects().list(type);
    }
}

KLClipList KLMovieTimeQueries::movieClips() const
{
    // The sort is stable, so clips with the same track and start stay in stored order and repeated
    // calls agree. Each call copies and sorts the list again, which is worth knowing before
    // calling this inside a loop.
    KLClipList clips = objectsOfClass<KLMovieClip>(mManager.timelineObjects().list(kKLClipObjectType));
    std::stable_sort(clips.begin(), clips.end(), [](const std::shared_ptr<KLMovieClip> &first, const std::shared_ptr<KLMovieClip> &second) {
        if (first->trackIndex() != second->trackIndex())
            return first->trackIndex() < second->trackIndex();
        return first->start() < second->start();
    });
    return clips;
}

KLPrimaryObjectList KLMovieTimeQueries::linkedFollowers(const KLPrimaryObjectList &objects) const
{
    KLPrimaryObjectList followers;
    // The clips are fetched once, outside the loop, as each fetch sorts them anew.
    const KLClipList clips = movieClips();
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : objects) {
        const auto leader = std::dynamic_pointer_cast<KLMovieClip>(object);
        if (!leader || leader->linkGroup().isEmpty())
            continue;
        for (const std::shared_ptr<KLMovieClip> &clip : clips) {
            const std::shared_ptr<KLPrimaryTimelineObject> linked = clip;
            // A follower shares the leader's link group and lies on a higher track. With linked
            // clips on tracks 0, 1 and 2, passing the one on track 1 yields only the one on track
            // 2. Passing those on 0 and 2 yields only the one on 1, since objects already given,
            // or already found through another leader, are not repeated.
            if (clip->linkGroup() == leader->linkGroup() && clip->trackIndex() > leader->trackIndex()
                && !objects.contains(linked) && !followers.contains(linked))
                followers.append(linked);
        }
    }
    return followers;
}

KLMovieAnnotationList KLMovieTimeQueries::annotations() const
{
    return objectsOfClass<KLMovieAnnotation>(mManager.timelineObjects().list(kKLAnnotationObjectType));
}

// These are the annotations that count as primary timeline objects, next to the clips.
KLMovieAnnotationList KLMovieTimeQueries::timeEditableAnnotations() const
{
    return selected(annotations(), [](const KLMovieAnnotation &annotation) { return annotation.isTimeEditable(); });
}

KLAudioTrackList KLMovieTimeQueries::audioTracks() const
{
    return objectsOfClass<KLAudioTrack>(mManager.timelineObjects().list(kKLAudioClipObjectType));
}

QList<std::shared_ptr<KLBackGroundAudioTrack>> KLMovieTimeQueries::bgAudioTracks() const
{
    return objectsOfClass<KLBackGroundAudioTrack>(mManager.timelineObjects().list(kKLBackgroundMusicObjectType));
}

QList<std::shared_ptr<KLMovieTransitionInstruction>> KLMovieTimeQueries::transitionInstructions() const
{
    return objectsOfClass<KLMovieTransitionInstruction>(mManager.timelineObjects().list(kKLTransitionObjectType));
}

QList<std::shared_ptr<KLMovieAnimation>> KLMovieTimeQueries::animationObjects() const
{
    QList<std::shared_ptr<KLMovieAnimation>> animations;
    // The animations follow the order of the clips, and within a clip the order in which it keeps
    // them, which need not be by time.
    for (const std::shared_ptr<KLMovieClip> &clip : movieClips())
        animations += clip->timelineAnimationObjects();
    return animations;
}

QList<std::shared_ptr<KLMovieAnimation>> KLMovieTimeQueries::sortedAnimationObjectsForClip(const KLMovieClip &clip) const
{
    // The sort works on a copy of the list, so the clip's own order stays as it is.
    QList<std::shared_ptr<KLMovieAnimation>> animations = clip.timelineAnimationObjects();
    std::stable_sort(animations.begin(), animations.end(),
                     [](const std::shared_ptr<KLMovieAnimation> &first, const std::shared_ptr<KLMovieAnimation> &second) {
                         return first->start() < second->start();
                     });
    return animations;
}

QList<std::shared_ptr<KLAddonTimelineObject>> KLMovieTimeQueries::allCuts() const
{
    QList<std::shared_ptr<KLAddonTimelineObject>> copies;
    // This covers the cuts of clips and of time-editable annotations. Audio tracks are not among
    // the primary objects here, so cuts held by them do not appear.
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : primaryTimelineObjects()) {
        for (const std::shared_ptr<KLAddonTimelineObject> &cut : object->cuts()) {
            std::shared_ptr<KLAddonTimelineObject> copy = KLAddonTimelineObject::makeCutTimelineObject();
            copy->setTimeManager(cut->timeManager());
            // The parent identifier is taken from the object that holds the cut, not from the cut
            // itself, so the copy always points to its actual owner.
            copy->setParentTimelineObjectId(object->timelineObjectId());
            copy->setStart(cut->start());
            copy->setDuration(cut->duration());
            copies.append(copy);
        }
    }
    return copies;
}

QList<std::shared_ptr<KLVolumeLevelObject>> KLMovieTimeQueries::allVolumeLevels() const
{
    QList<std::shared_ptr<KLVolumeLevelObject>> copies;
    for (const std::shared_ptr<KLAudioTrack> &track : audioTracks()) {
        for (const std::shared_ptr<KLVolumeLevelObject> &level : track->volumeLevels()) {
            auto copy = std::make_shared<KLVolumeLevelObject>();
            copy->setTimeManager(level->timeManager());
            // Here the parent identifier comes from the level itself. Like its child index, it
            // lets a caller trace the copy back to the original.
            copy->setParentTimelineObjectId(level->parentTimelineObjectId());
            copy->setStart(level->start());
            copy->setDuration(level->duration());
            copy->setVolume(level->volume());
            copy->setChildIndex(level->childIndex());
            copies.append(copy);
        }
    }
    return copies;
}

KLTimelineObjectList KLMovieTimeQueries::getAllAnnotations() const
{
    KLTimelineObjectList all;
    // Despite its name this gathers objects of the types the registry reports, not just
    // annotations. Each type goes through movieTimelineObjectsOfType(), so cuts and volume levels
    // among them would be copies.
    for (const quint64 type : mManager.timelineObjects().types())
        all += movieTimelineObjectsOfType(type);
    return all;
}

KLPrimaryObjectList KLMovieTimeQueries::primaryTimelineObjects() const
{
    // Clips come first, then annotations, whatever their tracks. Audio tracks are left out;
    // callers that need them add them themselves.
    return asPrimaries(movieClips()) + asPrimaries(timeEditableAnnotations());
}

KLPrimaryObjectList KLMovieTimeQueries::primaryTimelineObjectsForTrack(qint64 track) const
{
    const auto onTrack = [track](const KLTimelineObject &object) { return object.trackIndex() == track; };
    // Filtering both lists gives the same order as primaryTimelineObjects(), limited to one track.
    return asPrimaries(selected(movieClips(), onTrack)) + asPrimaries(selected(timeEditableAnnotations(), onTrack));
}

KLAudioTrackList KLMovieTimeQueries::audioTracksOfClip(const KLMovieClip &clip) const
{
    const QString identifier = clip.timelineObjectId();
    return selected(audioTracks(), [&](const KLAudioTrack &track) {
        // The key identifier links a sound to its clip. The test for an empty key keeps unlinked
        // sounds from matching a clip that has no identifier, as two empty strings would be equal.
        return !track.keyTimelineObjectId().isEmpty() && track.keyTimelineObjectId() == identifier;
    });
}

KLClipList KLMovieTimeQueries::clipsWithAssetPath(const QString &path) const
{
    // The path has to match character for character; two spellings of the same location count as
    // different. A clip without an asset does not match even an empty path.
    return selected(movieClips(), [&](const KLMovieClip &clip) { return clip.asset() && clip.asset()->path() == path; });
}

KLMovieAnnotationList KLMovieTimeQueries::copyrightAnnotationObjects() const
{
    return selected(annotations(), [](const KLMovieAnnotation &annotation) {
        return annotation.annotation() && annotation.annotation()->toolId() == kCopyrightToolId;
    });
}

// --- Lookups -------------------------------------------------------------------------------------

std::shared_ptr<KLPrimaryTimelineObject> KLMovieTimeQueries::timelineObjectWithIdentifier(const QString &identifier) const
{
    if (identifier.isEmpty())
        return nullptr;
    // This runs for every attached object a project reads: through the
    // registry's index, not through the whole lists.
    const KLTimelineRegistry &registry = mManager.timelineObjects();
    // Only clips, annotations and audio clips can be found here, and so only they can serve as the
    // parent of an attached object. An identifier that belongs to background music or a transition
    // gives null.
    return firstWithIdentifier(registry.listWithIdentifier(kKLClipObjectType, identifier),
                               registry.listWithIdentifier(kKLAnnotationObjectType, identifier),
                               registry.listWithIdentifier(kKLAudioClipObjectType, identifier), identifier);
}

// As the first of primaryTimelineObjects() and then audioTracks() that
// carries the identifier, among these objects of the three lists: the clip
// on the lowest track, then with the earliest start, then the first stored;
// else the first time-editable annotation; else the first audio clip.
std::shared_ptr<KLPrimaryTimelineObject> KLMovieTimeQueries::firstWithIdentifier(const KLTimelineObjectList &clips,
                                                                                 const KLTimelineObjectList &annotations,
                                                                                 const KLTimelineObjectList &sound,
                                                                                 const QString &identifier)
{
    // One pass finds the same clip that sorting would put first. For clips at track 1 start 0,
    // track 0 start 5 and track 0 start 2, the choice moves from the first to the second and then
    // to the third. The comparisons are strict, so a tie keeps the clip stored earlier. This has
    // to stay in step with the ordering in movieClips().
    std::shared_ptr<KLMovieClip> first;
    for (const KLTimelineRegistry::Object &object : clips) {
        const auto *candidate = dynamic_cast<const KLMovieClip *>(object.get());
        // The candidates are checked again for class and identifier, so the answer is right even
        // if the lists given contain other objects.
        if (!candidate || candidate->timelineObjectId() != identifier)
            continue;
        auto clip = std::static_pointer_cast<KLMovieClip>(object);
        if (!first || clip->trackIndex() < first->trackIndex()
            || (clip->trackIndex() == first->trackIndex() && clip->start() < first->start()))
            first = std::move(clip);
    }
    if (first)
        return first;
    // The annotation must be time-editable, as in primaryTimelineObjects(). One that is not is
    // passed over, and the search goes on to the sounds.
    for (const KLTimelineRegistry::Object &object : annotations)
        if (const auto *annotation = dynamic_cast<const KLMovieAnnotation *>(object.get());
            annotation && annotation->timelineObjectId() == identifier && annotation->isTimeEditable())
            return std::static_pointer_cast<KLMovieAnnotation>(object);
    for (const KLTimelineRegistry::Object &object : sound)
        if (const auto *track = dynamic_cast<const KLAudioTrack *>(object.get()); track && track->timelineObjectId() == identifier)
            return std::static_pointer_cast<KLAudioTrack>(object);
    return nullptr;
}

std::shared_ptr<KLMovieTransitionInstruction>
KLMovieTimeQueries::timelineInstructionWithInstructionIdentifier(const QString &identifier) const
{
    std::shared_ptr<KLMovieTransitionInstruction> found;
    // The loop does not stop at a match, so if several instructions share the identifier the last
    // one stored is returned. An empty identifier finds nothing.
    for (const std::shared_ptr<KLMovieTransitionInstruction> &instruction : transitionInstructions())
        if (!identifier.isEmpty() && instruction->instructionID() == identifier)
            found = instruction;
    return found;
}

std::shared_ptr<KLMovieAnnotation> KLMovieTimeQueries::clipBoundAnnotationFor(const KLMovieClip &clip) const
{
    const QString identifier = clip.timelineObjectId();
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : annotations()) {
        // The link runs through the drawable: its represented object must carry the clip's
        // identifier. An annotation without a drawable, or with one of another class, gives null
        // from the cast and is skipped. The manager's removeAnyTimelineObject() lets a clip go
        // only if this finds something.
        const auto bounds = std::dynamic_pointer_cast<KLClipBoundsObject>(annotation->annotation());
        if (bounds && bounds->representedObject() && !identifier.isEmpty()
            && bounds->representedObject()->timelineObjectId() == identifier)
            return annotation;
    }
    return nullptr;
}

std::shared_ptr<KLMovieAnnotation> KLMovieTimeQueries::movieAnnotationForAnnotation(const KLDrawableObject *drawable) const
{
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : annotations())
        if (drawable && annotation->annotation().get() == drawable)
            return annotation;
    return nullptr;
}

std::shared_ptr<KLMovieClip> KLMovieTimeQueries::getCameraClipForClip(const KLMovieClip &clip) const
{
    const QString folder = folderOf(clip);
    // The first other clip on layer 1 whose asset lies in the same folder is taken. The clip
    // itself is excluded by address, so asking for the partner of a layer 1 clip does not return
    // that clip.
    for (const std::shared_ptr<KLMovieClip> &other : movieClips())
        if (other.get() != &clip && other->layerIndex() == 1 && folderOf(*other) == folder)
            return other;
    return nullptr;
}

// --- By track ------------------------------------------------------------------------------------

KLClipList KLMovieTimeQueries::clipsForTrack(qint64 track) const
{
    return selected(movieClips(), [track](const KLMovieClip &clip) { return clip.trackIndex() == track; });
}

std::shared_ptr<KLMovieClip> KLMovieTimeQueries::lastMovieClipForTrack(qint64 track) const
{
    std::shared_ptr<KLMovieClip> last;
    // The clip that finishes playing last wins, which need not be the one that starts last: of
    // clips playing 0 to 9 and 3 to 6, the first is returned. On equal ends the later one in the
    // list wins. An empty track gives null.
    for (const std::shared_ptr<KLMovieClip> &clip : clipsForTrack(track))
        if (!last || clip->realEndTime() >= last->realEndTime())
            last = clip;
    return last;
}

QMap<qint64, KLMovieAnnotationList> KLMovieTimeQueries::annotationsPerTrack() const
{
    // The map runs through the tracks in ascending order and has no entry for a track without
    // annotations. Within a track they stay in stored order, which is their drawing order.
    QMap<qint64, KLMovieAnnotationList> perTrack;
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : annotations())
        perTrack[annotation->trackIndex()].append(annotation);
    return perTrack;
}

// --- By time --------------------------------------------------------------------------------------

std::shared_ptr<KLMovieClip> KLMovieTimeQueries::clipAtTime(double time) const
{
    // When clips on several tracks play at once, this gives the one on the lowest track, and on
    // that track the one with the earliest start.
    const KLClipList playing = clipsAtPlayTime(time);
    return playing.isEmpty() ? nullptr : playing.first();
}

std::shared_ptr<KLMovieClip> KLMovieTimeQueries::clipAtTime(double time, qint64 track) const
{
    const KLClipList playing = clipsAtPlayTime(time, track);
    return playing.isEmpty() ? nullptr : playing.first();
}

KLClipList KLMovieTimeQueries::clipsAtPlayTime(double time) const
{
    return selected(movieClips(), [time](const KLMovieClip &clip) { return clip.containsTimeInRealTimeline(time); });
}

KLClipList KLMovieTimeQueries::clipsAtPlayTime(double time, qint64 track) const
{
    return selected(clipsForTrack(track), [time](const KLMovieClip &clip) { return clip.containsTimeInRealTimeline(time); });
}

KLClipList KLMovieTimeQueries::clipsAtPlayTimeWithTransition(double time) const
{
    // This uses the clip's test that takes transitions into account, so its result can differ from
    // clipsAtPlayTime() for the same time.
    return selected(movieClips(), [time](const KLMovieClip &clip) { return clip.includesTimeWithTransition(time); });
}

KLMovieAnnotationList KLMovieTimeQueries::annotationsAtTime(double time) const
{
    // The time is on the original timeline here, while annotationsAtRealTime() takes a time on the
    // real one. The same number can select different annotations in the two.
    return selected(annotations(), [time](const KLMovieAnnotation &annotation) {
        return annotation.containsTimeInOriginalTimeline(time);
    });
}

KLMovieAnnotationList KLMovieTimeQueries::annotationsAtTime(double time, qint64 track) const
{
    return selected(annotationsAtTime(time), [track](const KLMovieAnnotation &annotation) {
        return annotation.trackIndex() == track;
    });
}

KLMovieAnnotationList KLMovieTimeQueries::drawableAnotationsAtTime(double time) const
{
    return selected(annotationsAtTime(time), [](const KLMovieAnnotation &annotation) { return annotation.isDrawable(); });
}

KLMovieAnnotationList KLMovieTimeQueries::annotationsAtRealTime(double time) const
{
    return selected(annotations(), [time](const KLMovieAnnotation &annotation) {
        return annotation.containsTimeInRealTimeline(time);
    });
}

KLPrimaryObjectList KLMovieTimeQueries::primaryTimelineObjectsCoveringTimelineObject(const KLTimelineObject &range,
                                                                                     qint64 track) const
{
    const KLPrimaryObjectList candidates = primaryTimelineObjects() + asPrimaries(audioTracks());
    // An object with a key identifier is left out, because it is tied to another object and moves
    // with it. The rest must overlap the range on the given track. Touching ends do not count: a
    // range from 4 to 6 misses an object playing from 6 to 8.
    return selected(candidates, [&](const KLPrimaryTimelineObject &object) {
        return object.keyTimelineObjectId().isEmpty() && range.start() < object.realEndTime()
            && range.end() > object.realStartTime() && object.trackIndex() == track;
    });
}

KLAudioTrackList KLMovieTimeQueries::audioTrackTimelineObjectsCoveringTimelineObject(const KLTimelineObject &range,
                                                                                     qint64 track) const
{
    // In contrast to the query above, sounds linked to a clip are included.
    return selected(audioTracks(), [&](const KLAudioTrack &audio) {
        return range.start() < audio.realEndTime() && range.end() > audio.realStartTime() && audio.trackIndex() == track;
    });
}

// --- Lengths and cuts -------------------------------------------------------------------------------

double KLMovieTimeQueries::playerDuration() const
{
    // Clips and time-editable annotations both count, so an annotation ending at 15 over a clip
    // ending at 12 gives 15; audio tracks do not extend the length. An object whose real duration
    // comes to no milliseconds is ignored, wherever it lies. A movie without objects has length 0.
    double latest = 0.0;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : primaryTimelineObjects())
        if (KLMilliseconds(object->realDuration()) > 0)
            latest = std::max(latest, object->realEndTime());
    return latest;
}

double KLMovieTimeQueries::originalDuration() const
{
    // Only clips count here, and by their plain end, not by the time at which they finish playing.
    double latest = 0.0;
    for (const std::shared_ptr<KLMovieClip> &clip : movieClips())
        latest = std::max(latest, clip->end());
    return latest;
}

namespace {

// A cut of the clip's media, within it; none when nothing of it is left.
void appendCutWithin(QList<std::shared_ptr<KLAddonTimelineObject>> &cuts, double start, double duration, double length)
{
    // Both ends are clamped, so callers may pass ranges that overshoot. For a length of 10, a
    // start of 8 with duration 5 gives a cut from 8 to 10. A start of 12 clamps both ends to 10
    // and adds nothing, and neither does a negative duration. The length itself must not be
    // negative, as std::clamp needs ordered bounds.
    const double from = std::clamp(start, 0.0, length);
    const double to = std::clamp(start + duration, 0.0, length);
    if (KLMilliseconds(to - from) <= 0)
        return;
    // The new cut has no parent and no manager; it only describes a range.
    std::shared_ptr<KLAddonTimelineObject> cut = KLAddonTimelineObject::makeCutTimelineObject();
    cut->setStart(from);
    cut->setDuration(to - from);
    cuts.append(cut);
}

} // namespace

QList<std::shared_ptr<KLAddonTimelineObject>> KLMovieTimeQueries::effectiveCutObjects(const KLMovieClip &clip) const
{
    // The result lists what is missing from the clip, in the clip's own time: the part before
    // "from", then the cuts, then the part after "to". Without a timeline trim these two limits
    // come from the clip's trim alone. A trim from 2 to 8 on a clip of length 10 gives the ranges
    // 0 to 2 and 8 to 10.
    const std::shared_ptr<KLAddonTimelineObject> trim = clip.effectiveTrim();
    double from = trim ? trim->start() : 0.0;
    double to = trim ? trim->end() : 0.0;
    bool forced = false;
    const double clipStart = clip.start();
    const double clipEnd = clip.end();
    // The timeline trim names the range of the movie to keep, in movie time, so it is compared
    // with the clip's start and end and then shifted by the clip's start. Being forced means that
    // this range has set the limits, and the ends are then cut even if the clip has no trim.
    if (const std::shared_ptr<KLMovieTimelineObject> kept = mManager.timelineTrim()) {
        forced = true;
        // The clip ends before the kept range starts, so all of it goes. For an untrimmed clip
        // from 0 to 4 and a kept range from 6 to 9, "from" becomes -4 and adds nothing, while "to"
        // is 0 and the tail cut covers 0 to 4.
        if (kept->start() > clipEnd) {
            from -= clipEnd;
            to = 0.0;
        } else if (kept->start() > clipStart) {
            // Without a trim both outcomes below are the same. A clip from 2 to 10 with 4 to 7
            // kept gets "from" 2 and "to" 5, so 0 to 2 and 5 to 8 are cut from its length of 8.
            const double mapped = clip.fromRelativeTime(clip.toPlayTime(from));
            from = mapped < kept->start() ? from + (kept->start() - clipStart) : kept->start() - clipStart;
            to = clipEnd > kept->end() ? kept->end() - clipStart : clipEnd - clipStart;
        } else if (clipStart > kept->end()) {
            // The clip starts after the kept range ends. Both limits take the same value, so the
            // head and tail cuts meet there and together cover the clip, wherever the value falls.
            // If it exceeds the length, clamping lets the head cut cover everything.
            from = clipStart;
            to = clipStart;
        } else if (kept->end() > clipStart && clipEnd > kept->end()) {
            // The kept range starts no later than the clip and ends inside it, so only the tail
            // goes: a clip from 2 to 10 with 1 to 6 kept loses 4 to 8.
            from = 0.0;
            to = kept->end() - clipStart;
        } else {
            // A kept range that spans the clip, such as 0 to 12 around 2 to 10, takes nothing from
            // it, so the clip's own trim applies again.
            forced = false;
        }
    }
    const bool untouched = !forced;
    QList<std::shared_ptr<KLAddonTimelineObject>> removed;
    const double length = clip.duration();
    if (trim ? (trim->start() > 0.0 || forced) : !untouched)
        appendCutWithin(removed, 0.0, from, length);
    std::shared_ptr<KLAddonTimelineObject> previous;
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : clip.cuts()) {
        // A cut lying inside the last one taken adds nothing: after 1 to 5, a cut from 2 to 3 is
        // skipped. The comparison is with that one cut only, so it depends on a larger cut coming
        // before those inside it.
        if (previous && previous->contains(*cut))
            continue;
        previous = cut;
        // Without a trim, or inside it, the clip's own cut object goes into the list, not a copy,
        // so callers should not change it. A cut crossing a limit is replaced by a new one holding
        // just the part between the limits: with a trim from 2 to 8, a cut from 1 to 3 becomes 2
        // to 3. One entirely outside is dropped.
        if (!trim || trim->contains(*cut))
            removed.append(cut);
        else if (cut->end() > from && cut->start() < to)
            removed.append(std::make_shared<KLAddonTimelineObject>(std::max(from, cut->start()), std::min(cut->end(), to),
                                                                   kKLCutObjectType));
    }
    // The mirror of the head test: the tail is cut if the trim stops short of the clip's length or
    // the timeline trim has set the limits.
    if (trim ? (length > trim->end() || forced) : !untouched)
        appendCutWithin(removed, to, length - to, length);
    return removed;
}
