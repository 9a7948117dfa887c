/*
 * Carries out the undoable edits of a movie's timeline: adding and removing objects, cutting and
 * trimming. The time manager, looked up through the movie at each edit, changes the timeline
 * itself; the code here adds the undo actions, the company an object takes with it (linked
 * followers, audio clips, animations, cuts) and the shifting of tracks. Undo actions call back
 * into the container's methods, which register their own reverse as they run, and this gives redo.
 * The action registered last is undone first, so the order of registering decides the order in
 * which undo rebuilds things.
 */
#include "shared/movie/KLTimelineObjectContainer.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieAnimation.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "MovieLogging.h"
#include "UndoGroup.h"

#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace {

// Whether the cut takes out all that plays of its parent: the span of its
// trim, or of the whole object, to the millisecond.
bool coversWhatPlays(const KLAddonTimelineObject &cut, const KLPrimaryTimelineObject &parent)
{
    // Cut and trim are both measured in the parent's own time, from 0 to its duration. With a trim
    // of 2 to 8 on a 10 second object, a cut of 1 to 9 covers what plays and a cut of 3 to 8 does
    // not; without a trim the cut must reach from 0 to 10.
    const std::shared_ptr<KLAddonTimelineObject> trim = parent.effectiveTrim();
    const double from = trim ? trim->start() : 0.0;
    const double to = trim ? trim->end() : parent.duration();
    return KLMilliseconds(cut.start()) <= KLMilliseconds(from) && KLMilliseconds(cut.end()) >= KLMilliseconds(to);
}

} // namespace

KLTimelineObjectContainer::~KLTimelineObjectContainer()
{
    // The registered actions hold a bare pointer to this container, so they must leave the undo
    // manager before it is gone.
    if (const std::shared_ptr<KLUndoManager> manager = undoManager())
        manager->removeAllActionsWithTarget(this);
}

// Null when there is no movie. Helpers such as collapsingCandidate() and removeDependants() use
// the result unchecked, so their callers must have checked it first.
std::shared_ptr<KLMovieTimeManager> KLTimelineObjectContainer::timeManager() const
{
    const std::shared_ptr<KLMovieInterface> owner = movie();
    return owner ? owner->timeManager() : nullptr;
}

// The action is handed the container as an argument, so the lambdas passed in capture just the
// values they put back. Without an undo manager nothing is registered and the edit goes through
// with no undo.
void KLTimelineObjectContainer::registerUndo(std::function<void(KLTimelineObjectContainer &)> action)
{
    if (const std::shared_ptr<KLUndoManager> manager = undoManager())
        manager->registerUndo(this, [this, action = std::move(action)] { action(*this); });
}

// --- Objects --------------------------------------------------------------------------------------

KLTimelineObjectList KLTimelineObjectContainer::addWithoutShift(const std::shared_ptr<KLTimelineObject> &object)
{
    // Both ways of adding come through here. The result is what the time manager really added, and
    // an empty list when there is no movie or no object.
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || !object)
        return {};
    if (object->type() == kKLClipObjectType)
        object->setTimeManager(manager);
    const KLTimelineObjectList added = manager->addTimelineObject(object);
    // The time manager answers with a list, so each entry gets an undo action of its own. That
    // action removes without closing up tracks.
    for (const std::shared_ptr<KLTimelineObject> &each : added)
        registerUndo([each](KLTimelineObjectContainer &container) { container.removeTimelineObjectWithoutTrackShift(each); });
    return added;
}

// Tracks move only when something was added. A non-empty answer also means that the object and the
// time manager exist, which shiftTracksAbove() takes for granted.
void KLTimelineObjectContainer::addTimelineObject(const std::shared_ptr<KLTimelineObject> &object)
{
    UndoGroup group(undoManager());
    if (!addWithoutShift(object).isEmpty())
        shiftTracksAbove(*object);
}

// Undoing a removal comes in here. The order of the tracks is put back separately, so a shift at
// this point would push the other objects one track too far up.
void KLTimelineObjectContainer::addTimelineObjectWithoutTrackShift(const std::shared_ptr<KLTimelineObject> &object)
{
    UndoGroup group(undoManager());
    addWithoutShift(object);
}

// Annotations and audio clips take a track of their own: what lies on it
// and above moves one track up. Clips, zooms, transitions and the music
// move nothing.
void KLTimelineObjectContainer::shiftTracksAbove(const KLTimelineObject &added)
{
    const quint64 type = added.type();
    if (dynamic_cast<const KLMovieClip *>(&added) || type == kKLZoomAnimationObjectType
        || type == kKLTransitionObjectType || type == kKLBackgroundMusicObjectType)
        return;
    // With objects on tracks 1, 2 and 3 and a new annotation on track 2, those on 2 and 3 go to 3
    // and 4 and track 1 stays. The new object is told apart by its address, since it matches the
    // track condition itself.
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    for (const std::shared_ptr<KLPrimaryTimelineObject> &other : manager->queries().primaryTimelineObjects())
        if (other.get() != &added && other->trackIndex() >= added.trackIndex())
            manager->changeTrackIndex(other->trackIndex() + 1, other);
}

// Finds the lowest object above the removed one whose next lower track will be empty once that one
// is gone, or null if no track falls empty. With single objects on tracks 1, 2 and 3 and the one
// on 1 removed, it is the object on 2; if a second object shares track 1, there is none.
std::shared_ptr<KLPrimaryTimelineObject> KLTimelineObjectContainer::collapsingCandidate(const KLTimelineObject &removed) const
{
    const KLMovieTimeQueries &queries = timeManager()->queries();
    std::shared_ptr<KLPrimaryTimelineObject> candidate;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &other : queries.primaryTimelineObjects()) {
        if (other.get() == &removed || other->trackIndex() <= removed.trackIndex())
            continue;
        KLPrimaryObjectList below = queries.primaryTimelineObjectsForTrack(other->trackIndex() - 1);
        // The removed object is still in the timeline during this search, so it is left out by
        // hand; otherwise its own track would count as occupied.
        below.removeIf([&](const std::shared_ptr<KLPrimaryTimelineObject> &each) { return each.get() == &removed; });
        if (below.isEmpty() && (!candidate || other->trackIndex() < candidate->trackIndex()))
            candidate = other;
    }
    return candidate;
}

// Takes out what goes with the object and lists what undo must put back, in
// the order it puts it back: a clip with its audio clips (and their levels)
// and animations; a volume level's undo restores its clip's levels.
KLTimelineObjectList KLTimelineObjectContainer::removeDependants(const std::shared_ptr<KLTimelineObject> &object,
                                                                 bool withLevelsAndAnimations)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    KLTimelineObjectList removed;
    if (const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object)) {
        for (const std::shared_ptr<KLAudioTrack> &audio : manager->queries().audioTracksOfClip(*clip)) {
            // Levels are taken out ahead of the audio clip that holds them. Only what the time
            // manager reports as removed is listed, so undo does not add back something that never
            // left.
            if (withLevelsAndAnimations)
                for (const std::shared_ptr<KLVolumeLevelObject> &level : audio->volumeLevels())
                    if (manager->removeTimelineObject(level))
                        removed.append(level);
            if (manager->removeTimelineObject(audio))
                removed.append(audio);
        }
        if (withLevelsAndAnimations)
            for (const std::shared_ptr<KLMovieAnimation> &animation : manager->queries().sortedAnimationObjectsForClip(*clip))
                if (manager->removeTimelineObject(animation))
                    removed.append(animation);
    } else if (object->type() == kKLVolumeLevelObjectType) {
        const auto audio = std::dynamic_pointer_cast<KLAudioTrack>(
            std::static_pointer_cast<KLAddonTimelineObject>(object)->parentTimelineObject());
        if (audio) {
            // The clip's whole set of levels and its volume are recorded here, and the level stays
            // out of the returned list, so that no second action adds it back on its own.
            const KLVolumeLevelList levels = levelCopies(audio->volumeLevels());
            const double volume = audio->volume();
            registerUndo([levels, volume, audio](KLTimelineObjectContainer &container) {
                container.setVolumeLevelObjectsTrackVolume(levels, volume, audio);
            });
        }
        return removed;
    }
    // The object is listed but not yet removed; the callers do that after reading its drawing
    // slot. As the last entry it gets its undo action last, and so comes back before its
    // dependants.
    removed.append(object);
    return removed;
}

// Gives one slot for each object, in the same order, because registerReadding() pairs the two
// lists by position. Both removals ask before the object leaves the time manager, while its place
// in the drawing order can still be read.
QList<qsizetype> KLTimelineObjectContainer::drawingSlots(const KLTimelineObjectList &objects) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    QList<qsizetype> slots;
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        slots.append(manager->annotationOrder().slotOfAnnotation(object));
    return slots;
}

// Registers one action for each object, so undo works from the end of the list to its beginning.
// An annotation is first added and then moved to its old slot; a missing or negative slot leaves
// it where adding put it.
void KLTimelineObjectContainer::registerReadding(const KLTimelineObjectList &removed, const QList<qsizetype> &slots)
{
    for (qsizetype index = 0; index < removed.size(); ++index) {
        const std::shared_ptr<KLTimelineObject> each = removed.at(index);
        const qsizetype slot = slots.value(index, -1);
        registerUndo([each, slot](KLTimelineObjectContainer &container) {
            container.addTimelineObjectWithoutTrackShift(each);
            if (const auto annotation = std::dynamic_pointer_cast<KLMovieAnnotation>(each); annotation && slot >= 0)
                container.timeManager()->annotationOrder().placeAnnotation(annotation, slot);
        });
    }
}

// What both removals begin with: a cut goes as removeCutObjects() takes it,
// the last clip stays. Whether the removal goes on.
bool KLTimelineObjectContainer::goesOnRemoving(const std::shared_ptr<KLTimelineObject> &object)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || !object)
        return false;
    if (object->type() == kKLCutObjectType) {
        removeCutObjects({ object });
        return false;
    }
    // With two clips one may go; with a single clip the answer is false and the timeline keeps it.
    // The number of clips does not matter for other types.
    return object->type() != kKLClipObjectType || manager->queries().movieClips().size() >= 2;
}

void KLTimelineObjectContainer::removeTimelineObject(const std::shared_ptr<KLTimelineObject> &object)
{
    UndoGroup group(undoManager());
    if (!goesOnRemoving(object))
        return;
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    // Followers go first and through this same method, so their own dependants and tracks are
    // dealt with before the candidate for closing the gap is looked for.
    if (const auto primary = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(object))
        for (const std::shared_ptr<KLPrimaryTimelineObject> &follower : timeManager()->queries().linkedFollowers({ primary }))
            removeTimelineObject(follower);
    const std::shared_ptr<KLPrimaryTimelineObject> candidate = collapsingCandidate(*object);
    const KLTimelineObjectList removed = removeDependants(object, true);
    const QList<qsizetype> slots = drawingSlots(removed);
    if (const auto primary = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(object)) {
        // The cuts are taken off and registered before the object's re-adding, so that undo brings
        // the object back first and then puts the cuts on it.
        const KLCutList cuts = primary->effectiveCuts();
        removeCutObjects(KLTimelineObjectList(cuts.cbegin(), cuts.cend()));
    }
    manager->removeTimelineObject(object);
    // The undo actions keep the removed object alive, and it stays tied to the time manager while
    // it is off the timeline.
    object->setTimeManager(manager);
    // Registered before the tracks close up, so that undo puts the tracks'
    // order back first and the dependants into it after.
    registerReadding(removed, slots);
    // The candidate was chosen before the removal and moves into the gap now that the object has
    // left it: from track 3 to 2, if the removed object was alone on 2.
    if (candidate)
        manager->updateTrackIndexIsNewTrack(candidate->trackIndex() - 1, candidate, false);
}

// Undoing an addition runs this, once for each object that was added. Unlike
// removeTimelineObject() it does not itself take out followers, cuts, volume levels or animations,
// and it closes no tracks.
void KLTimelineObjectContainer::removeTimelineObjectWithoutTrackShift(const std::shared_ptr<KLTimelineObject> &object)
{
    UndoGroup group(undoManager());
    if (!goesOnRemoving(object))
        return;
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const KLTimelineObjectList removed = removeDependants(object, false);
    registerReadding(removed, drawingSlots(removed));
    manager->removeTimelineObject(object);
    object->setTimeManager(manager);
}

// --- Cuts and trims ----------------------------------------------------------------------------------

void KLTimelineObjectContainer::addCutObjectWithRange(const KLTimelineObject &range, const KLPrimaryObjectList &objects)
{
    // Linked followers are cut over the same range, so that they stay in step with the objects
    // they follow.
    if (const std::shared_ptr<KLMovieTimeManager> manager = timeManager())
        addCutObjects(manager->cutsAndTrims().generateCutObjectsInTimeRange(range, objects + timeManager()->queries().linkedFollowers(objects)), false);
}

// isUndo is true when a removal of cuts is taken back. Covered objects are then left alone,
// because their removal has undo and redo actions of its own and must not be done a second time.
void KLTimelineObjectContainer::addCutObjects(const KLTimelineObjectList &cuts, bool isUndo)
{
    UndoGroup group(undoManager());
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return;
    // Registered ahead of removeCovered(), so that undo first brings back the parents removed
    // there and then takes the cuts off them.
    registerUndo([cuts](KLTimelineObjectContainer &container) { container.removeCutObjects(cuts); });
    manager->cutsAndTrims().addCutTimelineObejcts(cuts);
    if (!isUndo)
        removeCovered(cuts);
}

// A cut that leaves nothing of its parent to play takes the whole parent out. The last clip stays
// even then, as goesOnRemoving() refuses it.
void KLTimelineObjectContainer::removeCovered(const KLTimelineObjectList &cuts)
{
    for (const std::shared_ptr<KLTimelineObject> &object : cuts) {
        const auto cut = std::dynamic_pointer_cast<KLAddonTimelineObject>(object);
        const std::shared_ptr<KLPrimaryTimelineObject> parent = cut ? cut->parentTimelineObject() : nullptr;
        // A follower may have gone with its clip already.
        if (parent && coversWhatPlays(*cut, *parent) && timeManager()->timelineObjects().contains(parent->type(), parent))
            removeTimelineObject(parent);
    }
}

void KLTimelineObjectContainer::removeCutObjects(const KLTimelineObjectList &cuts)
{
    UndoGroup group(undoManager());
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return;
    registerUndo([cuts](KLTimelineObjectContainer &container) { container.addCutObjects(cuts, true); });
    const QList<KLMovedStart> moved = manager->cutsAndTrims().removeCutTimelineObejcts(cuts);
    if (moved.isEmpty())
        return;
    // Taking cuts out can move the starts of objects, and adding the cuts again does not by itself
    // name the old starts, so they are recorded. This action registers no reverse: redo runs
    // removeCutObjects() again, which finds the moves anew.
    registerUndo([moved](KLTimelineObjectContainer &container) {
        for (const KLMovedStart &each : moved)
            each.object->setStart(each.previousStart);
        if (const std::shared_ptr<KLMovieTimeManager> owner = container.timeManager())
            owner->refresh().rearrange();
    });
}

void KLTimelineObjectContainer::addTrimObjectWithRange(const KLTimelineObject &range,
                                                       const std::shared_ptr<KLPrimaryTimelineObject> &object)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || !object)
        return;
    if (const std::shared_ptr<KLAddonTimelineObject> trim = manager->cutsAndTrims().generateTrimObjectWithRange(range, object))
        updateTrim(trim, object->trim(), object);
}

// Replaces the trim from by trim; null stands for no trim on either side. The reverse is the same
// call with the two swapped.
void KLTimelineObjectContainer::updateTrim(const std::shared_ptr<KLAddonTimelineObject> &trim,
                                           const std::shared_ptr<KLAddonTimelineObject> &from,
                                           const std::shared_ptr<KLPrimaryTimelineObject> &object)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || !object)
        return;
    {
        // The group ends with this block, so the rearranging after it stays outside the undo step.
        UndoGroup group(undoManager());
        registerUndo([trim, from, object](KLTimelineObjectContainer &container) { container.updateTrim(from, trim, object); });
        manager->cutsAndTrims().applyTrim(trim, object, true, true);
        // A follower gets a copy, not the shared trim object, so that each object has a trim of
        // its own.
        for (const std::shared_ptr<KLPrimaryTimelineObject> &follower : timeManager()->queries().linkedFollowers({ object }))
            updateTrim(trim ? trim->copyAs<KLAddonTimelineObject>() : nullptr, follower->trim(), follower);
    }
    manager->refresh().rearrange();
}

// Trims each primary object to the part that lies in the kept span. An untrimmed object at 2 with
// a kept span of 5 to 15 gets 3 added to its trim start and so a trim of 3 to 13; one at 8 keeps
// trim start 0 and loses 3 of the length, giving 0 to 7.
void KLTimelineObjectContainer::setTimelineTrim(const std::shared_ptr<KLMovieTimelineObject> &kept)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || !kept)
        return;
    KLTrimSnapshot trims;
    const KLPrimaryObjectList objects = manager->queries().primaryTimelineObjects();
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : objects) {
        const std::shared_ptr<KLAddonTimelineObject> current = object->trim();
        const double currentStart = current ? current->start() : 0.0;
        double from = currentStart;
        double length = kept->duration();
        if (kept->start() > object->realStartTime())
            from += kept->start() - object->realStartTime();
        else
            length -= object->realStartTime() - kept->start();
        // Trims count cut material, the timeline does not. In the first example, a 1 second cut
        // playing before 5 moves the trim to 4 to 14; one of 2 seconds found later lengthens 3 to
        // 13 into 3 to 15. Cuts ahead of the current trim start are passed over, as they have no
        // part in what plays.
        for (const std::shared_ptr<KLAddonTimelineObject> &cut : object->cuts()) {
            if (KLMilliseconds(cut->start()) < KLMilliseconds(currentStart))
                continue;
            if (KLMilliseconds(kept->start()) > KLMilliseconds(cut->realStartTime()))
                from += cut->duration();
            else
                length += cut->duration();
        }
        std::shared_ptr<KLAddonTimelineObject> trim = KLAddonTimelineObject::makeTrimTimelineObject();
        trim->setTimeManager(manager);
        trim->setStart(from);
        trim->setEnd(from + length);
        // Starts are shifted so that the beginning of the kept span becomes time 0. An object that
        // began at 2 with a kept start of 5 gets -3, and its trim start of 3 then falls on 0.
        trims.insert(object->timelineObjectId(), { { kTrimSnapshotTrimKey, QVariant::fromValue(trim) }, { kTrimSnapshotStartKey, object->start() - kept->start() } });
    }
    applyTrims(trims, objects);
}

void KLTimelineObjectContainer::applyTrims(const KLTrimSnapshot &trims, const KLPrimaryObjectList &objects)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return;
    // The state before the change is written in the same form as the trims passed in, so undo is
    // this same method fed with the snapshot, and redo follows from that call. An object without a
    // trim gets an entry with no trim key.
    KLTrimSnapshot before;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : objects) {
        QVariantMap entry { { kTrimSnapshotStartKey, object->start() } };
        if (const std::shared_ptr<KLAddonTimelineObject> trim = object->trim())
            entry.insert(kTrimSnapshotTrimKey, QVariant::fromValue(trim));
        before.insert(object->timelineObjectId(), entry);
    }
    registerUndo([before, objects](KLTimelineObjectContainer &container) { container.applyTrims(before, objects); });
    manager->cutsAndTrims().applyTrims(trims, objects);
    platform::NotificationCenter::defaultCenter().post(kReloadTimelineNotification);
}
