/*
 * Adds, removes and generates the cuts and trims of timeline objects, and tells the time manager
 * what changed. Two time scales meet here: ranges chosen by the user are in timeline time, while
 * cuts and trims are stored in the relative time of their parent with the cuts put back. The
 * generate methods convert between the two and attach nothing; the add, remove and apply methods
 * change the parents. Removing a cut also moves later objects on the track and returns their
 * former starts.
 */
#include "shared/movie/KLMovieCutsAndTrims.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "MovieLogging.h"

#include <algorithm>

namespace {

// The parent of a cut that is to be added or removed; null, logged, when the
// project does not hold it.
std::shared_ptr<KLPrimaryTimelineObject> parentOfCut(const KLAddonTimelineObject &cut)
{
    std::shared_ptr<KLPrimaryTimelineObject> parent = cut.parentTimelineObject();
    if (!parent)
        qCWarning(lcMovieModel) << "A cut is refused: its parent" << cut.parentTimelineObjectId() << "is not in the project";
    return parent;
}

// The first clip of `clips` other than `object`.
std::shared_ptr<KLMovieClip> otherClip(const KLClipList &clips, const KLPrimaryTimelineObject &object)
{
    for (const std::shared_ptr<KLMovieClip> &clip : clips)
        if (clip.get() != &object)
            return clip;
    return nullptr;
}

// A time of the timeline in the object's relative time with its cuts put back.
double sourceTime(const KLPrimaryTimelineObject &object, double time)
{
    // With 2 s cut out near the beginning, a point 3 s into what is played lies 5 s into the
    // source. The relative time must come first, as the cuts are counted from the object and not
    // from the timeline.
    return object.fromPlayTime(object.toRelativeTime(time));
}

} // namespace

void KLMovieCutsAndTrims::addCutTimelineObejcts(const KLTimelineObjectList &cuts, bool notify)
{
    KLTimelineObjectList added;
    for (const std::shared_ptr<KLTimelineObject> &object : cuts) {
        const auto cut = std::dynamic_pointer_cast<KLAddonTimelineObject>(object);
        if (!cut)
            continue;
        // Set on a cut even when it is refused just below for want of a parent.
        cut->setTimeManager(mManager.weak_from_this());
        if (const std::shared_ptr<KLPrimaryTimelineObject> parent = parentOfCut(*cut)) {
            parent->addCut(cut);
            added.append(cut);
        }
    }
    // With nothing accepted the manager is not told, so no empty update goes out.
    if (!added.isEmpty())
        mManager.timeManagerDidUpdateByAddingAddonTimelineObejcts(added, notify, true);
}

QList<KLMovedStart> KLMovieCutsAndTrims::removeCutTimelineObejcts(const KLTimelineObjectList &cuts, bool notify)
{
    KLTimelineObjectList removed;
    KLTimelineObjectList changed;
    QList<KLMovedStart> moved;
    for (const std::shared_ptr<KLTimelineObject> &object : cuts) {
        const auto cut = std::dynamic_pointer_cast<KLAddonTimelineObject>(object);
        const std::shared_ptr<KLPrimaryTimelineObject> parent = cut ? parentOfCut(*cut) : nullptr;
        if (!parent)
            continue;
        // Must run before removeCut(): the followers are measured against the end the parent has
        // while the cut still shortens it.
        shiftFollowers(*cut, *parent, changed, moved);
        parent->removeCut(cut);
        changed.append(parent);
        removed.append(cut);
    }
    if (!removed.isEmpty())
        mManager.timeManagerDidUpdateByRemovingAddonTimelineObejcts(removed, changed, notify, true);
    // Holds the start of each shifted object before its move, in the order of moving. An object
    // moved by two cuts is listed twice, so the starts have to be put back from the last entry to
    // the first.
    return moved;
}

// The parent plays longer by the cut's duration: what follows it on its
// track moves later where it would overlap, and once one object moved every
// later one moves by as much.
void KLMovieCutsAndTrims::shiftFollowers(const KLAddonTimelineObject &cut, const KLPrimaryTimelineObject &parent,
                                         KLTimelineObjectList &changed, QList<KLMovedStart> &moved)
{
    const double parentEnd = parent.realEndTime();
    bool shifted = false;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &follower : mManager.queries().primaryTimelineObjectsForTrack(parent.trackIndex())) {
        if (follower.get() == &parent)
            continue;
        // Passes over what lies wholly before the parent's end. An object that begins before that
        // end but reaches past it goes on, and its negative gap makes any cut of positive length
        // move it.
        if (follower->realStartTime() < parentEnd && follower->realEndTime() <= parentEnd)
            continue;
        // With the parent ending at 10 and a cut of 2 s, a follower at 11 has a gap of 1 and moves
        // to 13, the full length of the cut. One at 12 has a gap of 2 and stays, unless an object
        // earlier in the list has moved.
        if (cut.duration() > follower->realStartTime() - parentEnd || shifted) {
            moved.append({ follower, follower->start() });
            follower->setStart(follower->start() + cut.duration());
            shifted = true;
        }
        // A following clip is reported as changed even when it kept its start; other kinds of
        // object that moved appear in the list of moved starts only.
        if (follower->type() == kKLClipObjectType)
            changed.append(follower);
    }
}

void KLMovieCutsAndTrims::applyTrim(const std::shared_ptr<KLAddonTimelineObject> &trim,
                                    const std::shared_ptr<KLPrimaryTimelineObject> &object, bool notify,
                                    bool updateComposition)
{
    if (!object)
        return;
    if (trim)
        trim->setTimeManager(mManager.weak_from_this());
    object->setTrim(trim);
    // A null trim means that the object loses its trim. It goes out as a removal with no removed
    // object, and the object itself is named as changed.
    if (!trim) {
        mManager.timeManagerDidUpdateByRemovingAddonTimelineObejcts({}, { object }, false, true);
        return;
    }
    // The object keeps a copy that names it, which tells whose picture changes.
    const std::shared_ptr<KLAddonTimelineObject> kept = object->trim();
    mManager.timeManagerDidUpdateByAddingAddonTimelineObejcts({ kept ? kept : trim }, notify, updateComposition);
}

// The parent is looked up through the trim; where it is not found, applyTrim() gets a null object
// and returns without a change.
void KLMovieCutsAndTrims::removeTrimObject(const std::shared_ptr<KLAddonTimelineObject> &trim, bool notify)
{
    if (trim)
        applyTrim(nullptr, trim->parentTimelineObject(), notify, notify);
}

void KLMovieCutsAndTrims::applyTrims(const KLTrimSnapshot &snapshot,
                                     const QList<std::shared_ptr<KLPrimaryTimelineObject>> &objects)
{
    KLTimelineObjectList changed;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : objects) {
        // An object without an entry in the snapshot gets an empty map, and so a null trim and the
        // start 0. The snapshot therefore has to cover all objects passed in.
        const QVariantMap entry = snapshot.value(object->timelineObjectId());
        object->setTrim(entry.value(kTrimSnapshotTrimKey).value<std::shared_ptr<KLAddonTimelineObject>>());
        object->setStart(entry.value(kTrimSnapshotStartKey, 0.0).toDouble());
        changed.append(object);
    }
    mManager.post(kChangeCompositionNotification, { { kChangeCompositionObjects, QVariant::fromValue(changed) } });
    mManager.refresh().setShouldUpdateComposition(true);
    // The callback holds the movie weakly, so it does not keep the movie alive and does nothing
    // once the movie is gone.
    mManager.refresh().notifyDelegate(true, [movie = std::weak_ptr<KLMovieInterface>(mManager.movie())]() {
        if (const std::shared_ptr<KLMovieInterface> owner = movie.lock())
            owner->gotoBegining();
    });
}

KLTimelineObjectList KLMovieCutsAndTrims::generateCutObjectsInTimeRange(
    const KLTimelineObject &range, const QList<std::shared_ptr<KLPrimaryTimelineObject>> &objects) const
{
    KLTimelineObjectList cuts;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : objects) {
        std::shared_ptr<KLAddonTimelineObject> cut = KLAddonTimelineObject::makeCutTimelineObject();
        cut->setParentTimelineObjectId(object->timelineObjectId());
        // The range is clipped to what the object plays: a range of 4 to 9 on an object from 6 to
        // 20 gives 6 to 9. The objects must overlap the range, or the end would come before the
        // start.
        const double from = sourceTime(*object, std::max(range.start(), object->realStartTime()));
        const double to = sourceTime(*object, std::min(range.end(), object->realEndTime()));
        cut->setStart(from);
        // The difference is taken in source time, so cuts inside the range count: 3 s of play
        // across an existing cut of 2 s make a new cut of 5 s.
        cut->setDuration(to - from);
        cuts.append(cut);
    }
    return cuts;
}

std::shared_ptr<KLAddonTimelineObject>
KLMovieCutsAndTrims::generateTrimObjectWithRange(const KLTimelineObject &range,
                                                 const std::shared_ptr<KLPrimaryTimelineObject> &object) const
{
    if (!object)
        return nullptr;
    double from = std::max(range.start(), object->start());
    double to = std::min(range.end(), object->end());
    // Neighbours matter only when the range takes something off the object. The comparison goes
    // through KLMilliseconds, so that tiny differences between doubles do not count as a trim.
    if (KLMilliseconds(from) > KLMilliseconds(object->start()) || KLMilliseconds(to) < KLMilliseconds(object->end())) {
        const KLMovieTimeQueries &queries = mManager.queries();
        // Where another clip of the track lies at an edge, the edge is drawn back to the end of
        // the one before or the start of the one after, so that the trim begins and ends outside
        // the neighbours.
        if (const std::shared_ptr<KLMovieClip> before = otherClip(queries.clipsAtPlayTime(from, object->trackIndex()), *object))
            from = before->realEndTime();
        if (const std::shared_ptr<KLMovieClip> after = otherClip(queries.clipsAtPlayTime(to, object->trackIndex()), *object))
            to = after->realStartTime();
    }
    const double trimStart = sourceTime(*object, from);
    const double trimEnd = sourceTime(*object, to);
    // Covers a range beside the object as well as one that the neighbours used up; callers have to
    // expect null.
    if (KLMilliseconds(trimEnd - trimStart) <= 0) {
        qCWarning(lcMovieModel) << "No trim is made: the range" << range.start() << "to" << range.end()
                                << "leaves nothing of the object";
        return nullptr;
    }
    std::shared_ptr<KLAddonTimelineObject> trim = KLAddonTimelineObject::makeTrimTimelineObject();
    trim->setTimeManager(object->timeManager());
    trim->setParentTimelineObjectId(object->timelineObjectId());
    trim->setStart(trimStart);
    trim->setDuration(trimEnd - trimStart);
    return trim;
}

std::shared_ptr<KLTimelineObject> KLMovieCutsAndTrims::generateTimeRangeFromAddonTimelineObject(const KLAddonTimelineObject &addon) const
{
    auto range = std::make_shared<KLTimelineObject>();
    range->setType(addon.type());
    range->setTrackIndex(addon.trackIndex());
    // The way back from sourceTime(): the stored times lose the cuts before them and are then
    // placed on the timeline. Without a parent the range has type and track but keeps its initial
    // times.
    if (const std::shared_ptr<KLPrimaryTimelineObject> parent = addon.parentTimelineObject()) {
        range->setStart(parent->fromRelativeTime(parent->toPlayTime(addon.start())));
        range->setEnd(parent->fromRelativeTime(parent->toPlayTime(addon.end())));
    }
    return range;
}

void KLMovieCutsAndTrims::didEndTimelineObjectActionDrag(const std::shared_ptr<KLTimelineObject> &object)
{
    // Addons and null are passed over: their drag brings no update from here.
    if (std::dynamic_pointer_cast<KLPrimaryTimelineObject>(object))
        mManager.timeManagerDidUpdatePrimaryObjects({ object }, true);
}
