/*
 * Keeps the objects of a movie's timeline, carries out edits on them and tells the rest of the
 * program what changed. An added object must pass acceptsObject(); its type then picks the helper
 * that handles it, or the registry directly when no helper claims the type. Changes are announced
 * as notifications sent in the manager's name, and through the refresh helper, whose flag decides
 * whether its delegate hears of a stored object. Track moves register their own inverse with the
 * undo manager. The helpers hold a reference back to the manager, so it has to outlive them and
 * stay at one address.
 */
#include "shared/movie/KLMovieTimeManager.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLFrozenMovie.h"
#include "shared/movie/KLMovieAnimation.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieDocuments.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "MovieLogging.h"
#include "TimelineLists.h"

#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcMovieModel, "pixmosa.shared.movie")

namespace {

// The class each stored or attached type must have.
bool carriesType(const KLTimelineObject &object)
{
    // The type number is only what the object reports about itself. The static casts in
    // addTimelineObject() rely on this test having looked at the real class, since a static cast
    // to a class the object does not have is undefined behaviour.
    switch (object.type()) {
    case kKLClipObjectType:
        return dynamic_cast<const KLMovieClip *>(&object);
    case kKLAnnotationObjectType:
    case kKLMovieCropObjectType:
        return dynamic_cast<const KLMovieAnnotation *>(&object);
    case kKLTrimObjectType:
    case kKLCutObjectType:
        return dynamic_cast<const KLAddonTimelineObject *>(&object);
    case kKLVolumeLevelObjectType:
        return dynamic_cast<const KLVolumeLevelObject *>(&object);
    case kKLZoomAnimationObjectType:
        return dynamic_cast<const KLMovieAnimation *>(&object);
    case kKLBackgroundMusicObjectType:
        return dynamic_cast<const KLBackGroundAudioTrack *>(&object);
    case kKLTransitionObjectType:
        return dynamic_cast<const KLMovieTransitionInstruction *>(&object);
    case kKLAudioClipObjectType:
        return dynamic_cast<const KLAudioTrack *>(&object);
    // A type without a case may have any class: addTimelineObject() hands such an object to the
    // registry as it is, without a cast.
    default:
        return true;
    }
}

// Objects of these four types belong to another timeline object. acceptsObject() refuses them
// unless that parent can be found, so the parent has to be added before them.
bool needsParent(quint64 type)
{
    return type == kKLTrimObjectType || type == kKLCutObjectType || type == kKLVolumeLevelObjectType
        || type == kKLZoomAnimationObjectType;
}

} // namespace

KLMovieTimeManager::KLMovieTimeManager(const std::weak_ptr<KLMovieInterface> &movie)
    : mMovie(movie),
      mQueries(*this),
      mEdits(*this),
      mCutsAndTrims(*this),
      mCanvas(*this),
      mEditState(*this),
      mRefresh(*this),
      mAnnotationOrder(*this),
      mCompositions(*this)
{
}

std::shared_ptr<KLMovieTimeManager> KLMovieTimeManager::create(const std::weak_ptr<KLMovieInterface> &movie)
{
    // The shared pointer must exist before the first edit. weak_from_this(), which is given to
    // stored objects and to undo actions, stays empty until a shared pointer owns the manager.
    return std::shared_ptr<KLMovieTimeManager>(new KLMovieTimeManager(movie));
}

KLMovieTimeManager::~KLMovieTimeManager()
{
    // The music tracks can be held elsewhere and live on after the manager, so the observer is
    // cleared on each listed one. This runs in the destructor's body, while the registry and the
    // helpers still exist.
    for (const std::shared_ptr<KLBackGroundAudioTrack> &music : mQueries.bgAudioTracks())
        music->setObserver({});
    mRefresh.stopObservingClips();
}

void KLMovieTimeManager::loadProjectOfSize(const QSizeF &size)
{
    // The project starts at the origin with its original and final bounds equal. Both are set
    // before the canvas object is added from them.
    mOriginalProjectBounds = QRectF(QPointF(0, 0), size);
    mFinalProjectBounds = mOriginalProjectBounds;
    mCanvas.addProjectCanvasRepresentationObject(mOriginalProjectBounds);
}

QString KLMovieTimeManager::newIdentifier()
{
    // Identifiers are compared as case-sensitive strings by the lookups, so new ones share one
    // form: upper case, with hyphens and without braces.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The tests form a chain in which the first failure gives the reason that is logged. Their order
// matters: the parent test casts the object to read its parent identifier, and may do so only
// after the class test has passed. Nothing is changed here, so a refused object is left as it
// came.
bool KLMovieTimeManager::acceptsObject(const KLTimelineObject &object) const
{
    const char *refusal = nullptr;
    // This comes before the test for negative times because a comparison with NaN is false: a NaN
    // start would pass "less than zero" unnoticed. A start or duration of exactly zero is
    // accepted.
    if (!std::isfinite(object.start()) || !std::isfinite(object.duration()))
        refusal = "its times are not numbers";
    else if (object.start() < 0.0 || object.duration() < 0.0)
        refusal = "its times are negative";
    else if (!carriesType(object))
        refusal = "its class cannot carry its type";
    else if (needsParent(object.type())
             && !mQueries.timelineObjectWithIdentifier(static_cast<const KLAddonTimelineObject &>(object).parentTimelineObjectId()))
        refusal = "its parent is not in the project";
    if (!refusal)
        return true;
    qCWarning(lcMovieModel) << "A timeline object of type" << object.type() << "is refused:" << refusal;
    return false;
}

void KLMovieTimeManager::registerUndo(std::function<void(KLMovieTimeManager &)> action)
{
    // Without an undo manager the edit still takes place, it just cannot be undone.
    const std::shared_ptr<KLUndoManager> manager = undoManager();
    if (!manager)
        return;
    // The action holds the manager weakly, so the undo stack does not keep a closed movie alive;
    // once the manager is gone the action does nothing. Whatever else the action captures, such as
    // a moved object, is held for as long as the action is.
    manager->registerUndo(this, [weak = weak_from_this(), action = std::move(action)] {
        if (const std::shared_ptr<KLMovieTimeManager> self = weak.lock())
            action(*self);
    });
}

// --- Generic edits ---------------------------------------------------------------------------

KLTimelineObjectList KLMovieTimeManager::addTimelineObject(const std::shared_ptr<KLTimelineObject> &object, bool notify)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // The result is a list with the object when one of the helpers took it over. It is empty for a
    // refused object, but also for trims, crops and the types of the default case, so emptiness
    // alone does not mean refusal.
    if (!object || !acceptsObject(*object))
        return {};
    // An attached object gets its manager before the dispatch, because the trim case below asks
    // the object for its parent straight away.
    if (needsParent(object->type()))
        object->setTimeManager(weak_from_this());
    switch (object->type()) {
    case kKLZoomAnimationObjectType:
        mEdits.addAnimationObject(std::static_pointer_cast<KLMovieAnimation>(object), notify);
        break;
    case kKLVolumeLevelObjectType:
        mEdits.addVolumeLevelObject(std::static_pointer_cast<KLVolumeLevelObject>(object), notify);
        break;
    case kKLAudioClipObjectType:
        mEdits.addAudioTrack(std::static_pointer_cast<KLAudioTrack>(object), notify);
        break;
    case kKLAnnotationObjectType:
        mEdits.addAnnotation(std::static_pointer_cast<KLMovieAnnotation>(object), notify);
        break;
    case kKLBackgroundMusicObjectType:
        mEdits.addBackgroundMusicObject(std::static_pointer_cast<KLBackGroundAudioTrack>(object), notify);
        break;
    case kKLCutObjectType:
        mCutsAndTrims.addCutTimelineObejcts({ object }, notify);
        break;
    case kKLTrimObjectType: {
        const auto trim = std::static_pointer_cast<KLAddonTimelineObject>(object);
        // The one notify argument drives both the notification and the composition update of a
        // trim.
        mCutsAndTrims.applyTrim(trim, trim->parentTimelineObject(), notify, notify);
        return {};
    }
    // A crop passes the checks but is not stored by this call.
    case kKLMovieCropObjectType:
        return {};
    case kKLTransitionObjectType:
        mEdits.addTransitionInstructionObject(std::static_pointer_cast<KLMovieTransitionInstruction>(object), notify);
        break;
    case kKLClipObjectType:
        mEdits.addClip(std::static_pointer_cast<KLMovieClip>(object), notify);
        break;
    default:
        addAnyTimelineObject(object, notify);
        return {};
    }
    return { object };
}

KLTimelineObjectList KLMovieTimeManager::addTimelineObjectAtIndex(const std::shared_ptr<KLTimelineObject> &object,
                                                                  qsizetype index, bool notify)
{
    if (!object)
        return {};
    // The index plays no part for these five types: they take the ordinary route, and their
    // helpers decide where they go. Clips, for one, are sorted by track and start whenever they
    // are read. The other types are placed in the registry's list at the index itself.
    switch (object->type()) {
    case kKLClipObjectType:
    case kKLAnnotationObjectType:
    case kKLZoomAnimationObjectType:
    case kKLVolumeLevelObjectType:
    case kKLAudioClipObjectType:
        if (addTimelineObject(object, notify).isEmpty())
            return {};
        break;
    default:
        if (!acceptsObject(*object))
            return {};
        addAnyTimelineObjectAtIndex(object, index, notify);
        break;
    }
    return { object };
}

bool KLMovieTimeManager::removeTimelineObject(const std::shared_ptr<KLTimelineObject> &object, bool notify)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!object)
        return false;
    // Removal does not go through acceptsObject(), so the class is checked here with dynamic
    // casts. An object whose class does not fit its type is reported as not removed.
    switch (object->type()) {
    case kKLAnnotationObjectType:
        if (const auto annotation = std::dynamic_pointer_cast<KLMovieAnnotation>(object))
            return mEdits.removeAnnotation(annotation, notify);
        return false;
    case kKLZoomAnimationObjectType:
        if (const auto animation = std::dynamic_pointer_cast<KLMovieAnimation>(object))
            return mEdits.removeAnimationObject(animation, notify);
        return false;
    case kKLVolumeLevelObjectType:
        if (const auto level = std::dynamic_pointer_cast<KLVolumeLevelObject>(object))
            return mEdits.removeVolumeLevelObject(level, notify);
        return false;
    case kKLAudioClipObjectType:
        if (const auto track = std::dynamic_pointer_cast<KLAudioTrack>(object))
            return mEdits.removeAudioTrack(track, notify);
        return false;
    case kKLBackgroundMusicObjectType:
        if (const auto music = std::dynamic_pointer_cast<KLBackGroundAudioTrack>(object))
            return mEdits.removeBackgroundMusicObject(music, notify);
        return false;
    case kKLTransitionObjectType:
        if (const auto instruction = std::dynamic_pointer_cast<KLMovieTransitionInstruction>(object))
            return mEdits.removeTransitionInstructionObject(instruction, notify);
        return false;
    case kKLCutObjectType:
        // Cuts are handed over as a list of one. The result true says that the removal was passed
        // on, not that the cut was found.
        mCutsAndTrims.removeCutTimelineObejcts({ object }, notify);
        return true;
    case kKLTrimObjectType:
        if (const auto trim = std::dynamic_pointer_cast<KLAddonTimelineObject>(object)) {
            mCutsAndTrims.removeTrimObject(trim, notify);
            return true;
        }
        return false;
    case kKLMovieCropObjectType:
        return false;
    case kKLClipObjectType:
        if (const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object))
            return mEdits.removeClip(clip, notify);
        return false;
    default:
        return removeAnyTimelineObject(object, notify);
    }
}

void KLMovieTimeManager::addAnyTimelineObject(const std::shared_ptr<KLTimelineObject> &object, bool notify)
{
    if (!object)
        return;
    // The object knows its manager and is listed before the notification goes out, so an observer
    // that queries the manager in response already finds it.
    object->setTimeManager(weak_from_this());
    mRegistry.append(object->type(), object);
    if (notify)
        postObjects(kKLMovieTimeManagerDidUpdateAddNotification, { object });
    if (mRefresh.shouldUpdateComposition())
        mRefresh.notifyDelegate(true);
}

void KLMovieTimeManager::addAnyTimelineObjectAtIndex(const std::shared_ptr<KLTimelineObject> &object, qsizetype index,
                                                     bool notify)
{
    if (!object)
        return;
    // The membership test runs first, so an object that is already listed is never inserted twice.
    // A refused object returns before its manager is set and before anything is posted.
    if (mRegistry.contains(object->type(), object) || !mRegistry.insert(object->type(), index, object)) {
        qCWarning(lcMovieModel) << "A timeline object of type" << object->type() << "is refused: index" << index
                                << "lies beyond its list, or it is listed already";
        return;
    }
    object->setTimeManager(weak_from_this());
    if (notify)
        postObjects(kKLMovieTimeManagerDidUpdateAddNotification, { object });
    if (mRefresh.shouldUpdateComposition())
        mRefresh.notifyDelegate();
}

bool KLMovieTimeManager::removeAnyTimelineObject(const std::shared_ptr<KLTimelineObject> &object, bool notify)
{
    if (!object)
        return false;
    // A clip that comes this way stays unless another clip remains and it has a clip-bounds
    // annotation. With one clip in the movie the count is 1, which is below 2, so the call returns
    // false and the movie keeps its last clip.
    if (object->type() == kKLClipObjectType) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        if (!clip || mQueries.movieClips().size() < 2 || !mQueries.clipBoundAnnotationFor(*clip))
            return false;
    }
    if (!mRegistry.remove(object->type(), object))
        return false;
    if (notify)
        postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, { object });
    return true;
}

void KLMovieTimeManager::removeAllTimelineObjectsOfType(quint64 type)
{
    // The list is a copy, because each removal changes the registry's own list while this loop
    // runs. Objects go from last to first, and one whose removal is refused simply stays.
    const KLTimelineObjectList objects = mRegistry.list(type);
    for (auto object = objects.crbegin(); object != objects.crend(); ++object)
        removeTimelineObject(*object);
}

// The old objects go first: new volume levels that overlap old ones would
// otherwise be cut by them and leave pieces of them behind.
void KLMovieTimeManager::replaceTimelineObjects(const KLTimelineObjectList &removed, const KLTimelineObjectList &added)
{
    for (const std::shared_ptr<KLTimelineObject> &object : removed)
        removeTimelineObject(object);
    for (const std::shared_ptr<KLTimelineObject> &object : added)
        addTimelineObject(object);
    // This is posted once, after the whole exchange, in addition to what the single removals and
    // additions announce. The combined list has the removed objects first: two removed and three
    // added give five entries, with the new ones from index 2.
    post(kKLMovieTimeManagerDidUpdateReplaceNotification,
         { { kKLMovieTimeManagerDidUpdateObjectsKey, QVariant::fromValue(removed + added) },
           { kKLMovieTimeManagerDidUpdateReplaceRemovedObjectsKey, QVariant::fromValue(removed) },
           { kKLMovieTimeManagerDidUpdateReplaceAddedObjectsKey, QVariant::fromValue(added) } });
}

// --- Tracks -----------------------------------------------------------------------------------

void KLMovieTimeManager::changeTrackIndex(qint64 track, const std::shared_ptr<KLTimelineObject> &object)
{
    // The quiet form: the move can be undone, but the content layer is not told.
    updateTrackIndex(track, object, false);
}

void KLMovieTimeManager::updateTrackIndex(qint64 track, const std::shared_ptr<KLTimelineObject> &object,
                                          bool shouldPostNotification)
{
    if (!object)
        return;
    const qint64 previous = object->trackIndex();
    // The inverse is registered before the index changes. Undoing calls this same function, which
    // registers the opposite move in turn, and that is what makes redo work. The undo always posts
    // a content layer update, even when the first move was quiet.
    registerUndo([previous, object](KLMovieTimeManager &manager) { manager.updateTrackIndex(previous, object, true); });
    object->setTrackIndex(track);
    // Sound linked to a clip follows it to the new track. It needs no undo action of its own,
    // since undoing the clip's move runs through here again and takes the sound back.
    if (const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object))
        for (const std::shared_ptr<KLAudioTrack> &audio : mQueries.audioTracksOfClip(*clip))
            audio->setTrackIndex(clip->trackIndex());
    if (shouldPostNotification)
        postContentLayerUpdate();
}

void KLMovieTimeManager::updateTrackIndexIsNewTrack(qint64 track, const std::shared_ptr<KLPrimaryTimelineObject> &object,
                                                    bool isNewTrack)
{
    if (!object)
        return;
    const std::shared_ptr<KLUndoManager> undo = undoManager();
    // Each object moved below registers its own action; the group turns them into a single undo
    // step. It has to be closed again by the end of the function, so there must be no return in
    // between.
    if (undo)
        undo->beginUndoGrouping();
    const qint64 old = object->trackIndex();
    // When the object is alone on its track, that track disappears as it leaves, and the tracks
    // above close up by one. This has to be known before any index changes.
    const bool sole = mQueries.primaryTimelineObjectsForTrack(old).size() == 1;
    // Both shifts are judged by the index an object has before its move, not by the half-adjusted
    // value. With A, B, C on tracks 0, 1, 2 and C moved to a new track 0, A goes to 1 and B to 2.
    // C is exempt from the upward shift because it started at or above the target.
    for (const std::shared_ptr<KLPrimaryTimelineObject> &other : mQueries.primaryTimelineObjects()) {
        qint64 moved = other->trackIndex();
        if (sole && other->trackIndex() > old)
            --moved;
        if (isNewTrack && other->trackIndex() >= track && !(other == object && old >= track))
            ++moved;
        updateTrackIndex(moved, other, false);
    }
    // The target counts tracks as they were before the gap closed. With A, B, C on 0, 1, 2 and B
    // moved to a new track 3, C drops to 1, and B therefore lands on 2 instead of 3.
    updateTrackIndex(sole && old < track ? track - 1 : track, object, false);
    // The stored order of this type is brought in line with the new tracks. The sort is stable, so
    // objects sharing a track keep their order among themselves.
    KLTimelineObjectList sorted = mRegistry.list(object->type());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::shared_ptr<KLTimelineObject> &first, const std::shared_ptr<KLTimelineObject> &second) {
                         return first->trackIndex() < second->trackIndex();
                     });
    restoreListOrder(object->type(), sorted);
    // One update for the whole move, which is why the calls above pass false.
    postContentLayerUpdate();
    if (undo)
        undo->endUndoGrouping();
}

// The order of a type's list (the drawing order of annotations), with the undo that puts the present order back.
void KLMovieTimeManager::restoreListOrder(quint64 type, const KLTimelineObjectList &order)
{
    // The present order is captured while the action is built, so this has to precede setList().
    // Undoing runs the same function and thereby registers the way forward again.
    registerUndo([type, previous = mRegistry.list(type)](KLMovieTimeManager &manager) { manager.restoreListOrder(type, previous); });
    mRegistry.setList(type, order);
}

std::shared_ptr<KLMovieClip> KLMovieTimeManager::getMovieClipForTimelineObject(const KLTimelineObject &object) const
{
    // Both comparisons are strict, so ranges that merely touch do not count: a clip playing from 2
    // to 5 is not found for an object from 5 to 6. Of several matches the clip on the lowest track
    // wins, then the one that starts first.
    for (const std::shared_ptr<KLMovieClip> &clip : mQueries.movieClips())
        if (clip->realEndTime() > object.start() && clip->realStartTime() < object.end())
            return clip;
    return nullptr;
}

// --- Change fan-out -----------------------------------------------------------------------------

void KLMovieTimeManager::timeManagerDidUpdateByAddingAddonTimelineObejcts(const KLTimelineObjectList &addons, bool notify,
                                                                          bool notifyForCompositionUpdate)
{
    // Observers hear of the additions before the composition is asked to change; for removals the
    // order is the reverse.
    if (notify)
        postObjects(kKLMovieTimeManagerDidUpdateAddNotification, addons);
    KLTimelineObjectList parents;
    // Only parents that are clips lead to a composition update. A clip that receives two cuts in
    // one call is listed twice.
    for (const std::shared_ptr<KLTimelineObject> &object : addons)
        if (const auto addon = std::dynamic_pointer_cast<KLAddonTimelineObject>(object))
            if (const std::shared_ptr<KLPrimaryTimelineObject> parent = addon->parentTimelineObject();
                parent && parent->type() == kKLClipObjectType)
                parents.append(parent);
    timeManagerDidUpdatePrimaryObjects(parents, notifyForCompositionUpdate);
}

void KLMovieTimeManager::timeManagerDidUpdateByRemovingAddonTimelineObejcts(const KLTimelineObjectList &addons,
                                                                            const KLTimelineObjectList &primaries,
                                                                            bool notify, bool notifyForCompositionUpdate)
{
    // The caller names the affected parents itself, and they are passed on without the clip filter
    // used for additions.
    timeManagerDidUpdatePrimaryObjects(primaries, notifyForCompositionUpdate);
    if (notify)
        postObjects(kKLMovieTimeManagerDidUpdateRemoveNotification, addons);
}

void KLMovieTimeManager::timeManagerDidUpdatePrimaryObjects(const KLTimelineObjectList &primaries,
                                                            bool notifyForCompositionUpdate)
{
    // With no parents there is nothing to recompose, so the flag and the delegate are left alone.
    if (!notifyForCompositionUpdate || primaries.isEmpty())
        return;
    post(kChangeCompositionNotification, { { kChangeCompositionObjects, QVariant::fromValue(primaries) } });
    // The flag is raised before the delegate is called, so that it is already set when the
    // delegate is told.
    mRefresh.setShouldUpdateComposition(true);
    mRefresh.notifyDelegate(true);
}

// --- Posting ------------------------------------------------------------------------------------

void KLMovieTimeManager::postObjects(const QString &name, const KLTimelineObjectList &objects) const
{
    post(name, { { kKLMovieTimeManagerDidUpdateObjectsKey, QVariant::fromValue(objects) } });
}

void KLMovieTimeManager::post(const QString &name, const QVariantMap &userInfo) const
{
    // The manager is the sender, so an observer can listen to one movie's manager and ignore the
    // others.
    platform::NotificationCenter::defaultCenter().post(name, this, userInfo);
}

void KLMovieTimeManager::postContentLayerUpdate() const
{
    // Here the sender is the active document instead of the manager. Without the shared documents
    // object nothing is posted.
    if (const KLMovieDocuments *documents = KLMovieDocuments::shared())
        platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateContentLayerNotification,
                                                           documents->activeDocument());
}

std::shared_ptr<const KLFrozenMovie> KLMovieTimeManager::frozenCopy() const
{
    return KLFrozenMovie::of(*this);
}
