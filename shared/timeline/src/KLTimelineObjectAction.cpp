/*
 * Implements copy, cut, paste, duplicate and delete for the objects the datasource reports as
 * selected, together with the tests that enable most of them. Copy puts detached copies on the
 * pasteboard, while cut puts the selected objects themselves there and then removes them from the
 * timeline. Paste copies the stored objects once more, so the same contents can be pasted
 * repeatedly, and adds the new copies through the datasource's container in one undo group. A
 * counter shared by copy, cut and paste shifts each further pasted annotation, so it must be reset
 * whenever the pasteboard is filled.
 */
#include "shared/timeline/KLTimelineObjectAction.h"

#include "shared/timeline/KLTimelineObjectActionDatasource.h"

#include "KLTimelineStrings.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

#include <cmath>

namespace {

// The pasted clip starts this much before the player's time.
constexpr double kPastedClipLead = 0.01;
// Paste offsets, points a paste.
constexpr double kPasteStep = 10;
// A canvas zoom that changed by less keeps the pasted annotation's size.
constexpr double kZoomTolerance = 0.1;

KLDrawableObject *drawingOf(const KLTimelineObject &object)
{
    // Null for anything but an annotation, and for an annotation without a drawing. The pointer is
    // not owned, so the object must be kept alive while it is used.
    const auto *annotation = dynamic_cast<const KLMovieAnnotation *>(&object);
    return annotation ? annotation->annotation().get() : nullptr;
}

bool drawingSupports(const KLTimelineObject &object, bool cut)
{
    // An object without a drawing supports neither command.
    const KLDrawableObject *drawing = drawingOf(object);
    return drawing && (cut ? drawing->supportsCut() : drawing->supportsCopy());
}

// The annotation draws the bounds of that very clip.
bool drawsBoundsOf(const KLTimelineObject &object, const KLMovieClip &clip)
{
    const auto *annotation = dynamic_cast<const KLMovieAnnotation *>(&object);
    return annotation && annotation->isClipBounds() && annotation->keyTimelineObjectId() == clip.timelineObjectId();
}

void alert(const QString &titleKey, const QString &messageKey)
{
    // Both arguments are keys for timelineString, not text to show.
    KLAlertRequest request;
    request.messageText = timelineString(titleKey);
    request.informativeText = timelineString(messageKey);
    request.defaultButton = timelineString(QStringLiteral("OK"));
    KLAlertPresenter::show(request);
}

} // namespace

// What cutOrDeleteAllowed needs to know about the selection, gathered in one pass. Objects of
// types not counted here neither enable nor prevent a command.
struct KLTimelineObjectAction::SelectionKinds
{
    qsizetype clips = 0;
    qsizetype cuts = 0;
    // Annotations whose drawing supports the command (or every annotation).
    qsizetype annotations = 0;
    // One clip that the datasource will not let go is enough to set this, and it then blocks the
    // command for the whole selection.
    bool refusedClip = false;
};

// The datasource is a plain pointer that is not owned; it may be null, which the entry points
// check, but it must outlive this action.
KLTimelineObjectAction::KLTimelineObjectAction(KLTimelineObjectActionDatasource *datasource,
                                               std::weak_ptr<KLUndoManager> undoManager)
    : mDatasource(datasource), mUndoManager(std::move(undoManager))
{
}

std::shared_ptr<KLMovieTimeManager> KLTimelineObjectAction::timeManager() const
{
    // The manager is looked up through the datasource on each call and not stored, so it is always
    // that of the datasource's present movie.
    const std::shared_ptr<KLMovieInterface> movie = mDatasource ? mDatasource->movie() : nullptr;
    return movie ? movie->timeManager() : nullptr;
}

KLTimelineObjectList KLTimelineObjectAction::selectedObjects() const
{
    KLTimelineObjectList objects;
    if (!mDatasource)
        return objects;
    // Null entries are dropped here, so the callers can dereference every object without a test.
    // The result is a list of its own, which stays as it is when the selection changes later.
    for (const std::shared_ptr<KLTimelineObject> &object : mDatasource->selectedTimelineObjects())
        if (object)
            objects.append(object);
    return objects;
}

// --- Availability ---------------------------------------------------------------------------------

KLTimelineObjectAction::SelectionKinds KLTimelineObjectAction::selectionKinds(bool askCut) const
{
    SelectionKinds kinds;
    for (const std::shared_ptr<KLTimelineObject> &object : selectedObjects()) {
        switch (object->type()) {
        case kKLClipObjectType:
            ++kinds.clips;
            // The datasource needs no null test here: without one, selectedObjects is empty and
            // the loop never runs.
            kinds.refusedClip = kinds.refusedClip || !mDatasource->isTimelineObjectDeletable(*object);
            break;
        case kKLCutObjectType:
            ++kinds.cuts;
            break;
        case kKLAnnotationObjectType:
            // A cut also puts the annotation on the pasteboard, so its drawing must support that;
            // for a delete every annotation counts.
            if (!askCut || drawingSupports(*object, true))
                ++kinds.annotations;
            break;
        default:
            break;
        }
    }
    return kinds;
}

bool KLTimelineObjectAction::shouldEnableCopy() const
{
    qsizetype copyable = 0;
    for (const std::shared_ptr<KLTimelineObject> &object : selectedObjects()) {
        // A single selected cut rules out copying altogether, even beside clips that could be
        // copied. Other types that cannot be copied are just not counted.
        if (object->type() == kKLCutObjectType)
            return false;
        if (object->type() == kKLClipObjectType || (object->type() == kKLAnnotationObjectType && drawingSupports(*object, false)))
            ++copyable;
    }
    return copyable > 0;
}

// Never every clip of the movie, never a cut, never a clip its track keeps.
bool KLTimelineObjectAction::cutOrDeleteAllowed(bool askCut) const
{
    if (!mDatasource)
        return false;
    const std::optional<qsizetype> clipCount = mDatasource->clipCellCount();
    // An empty count means that the datasource cannot tell how many clips there are, and the
    // command is then refused.
    if (!clipCount)
        return false;
    const SelectionKinds kinds = selectionKinds(askCut);
    // In a movie of three clips, two clips and an annotation may go (2 < 3), but all three clips
    // may not (3 < 3 fails). An annotation alone passes with 0 < 3 and 1 > 0; in a movie without
    // clips it is refused, because 0 < 0 fails.
    return kinds.cuts == 0 && !kinds.refusedClip && kinds.clips < *clipCount && kinds.clips + kinds.annotations > 0;
}

bool KLTimelineObjectAction::shouldEnableCut() const
{
    return cutOrDeleteAllowed(true);
}

bool KLTimelineObjectAction::shouldEnableDelete() const
{
    return cutOrDeleteAllowed(false);
}

bool KLTimelineObjectAction::shouldEnablePaste() const
{
    // Only the presence of the type is tested. Whether the stored clips are still valid is checked
    // by pasteItems.
    return KLPasteboard::pasteboard().holdsPropertyListForType(kKelvanoCopiedMovieAnnotationDrawObjectType);
}

// --- Copy and cut ------------------------------------------------------------------------------------

std::shared_ptr<KLMovieClip> KLTimelineObjectAction::copyOfClip(const KLMovieClip &clip,
                                                                const std::shared_ptr<KLMovieTimeManager> &manager)
{
    std::shared_ptr<KLMovieClip> copy = clip.copyWithAnnotations();
    copy->setTimeManager(manager);
    // The new identifier must be set before the cuts are made below, since each of them takes it
    // as its parent.
    copy->setTimelineObjectId(KLMovieTimeManager::newIdentifier());
    // The copy of the model keeps neither trim nor cuts of a source with an
    // identifier: both are carried over here, parented to the copy.
    if (const std::shared_ptr<KLAddonTimelineObject> trim = clip.trim()) {
        // The trim and the cuts are made as new objects holding the source's times, so a later
        // edit of the copy does not reach into the source.
        std::shared_ptr<KLAddonTimelineObject> own = KLAddonTimelineObject::makeTrimTimelineObject();
        own->setTimeManager(manager);
        own->setStart(trim->start());
        own->setEnd(trim->end());
        copy->setTrim(own);
    }
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : clip.cuts()) {
        std::shared_ptr<KLAddonTimelineObject> own = KLAddonTimelineObject::makeCutTimelineObject();
        own->setTimeManager(manager);
        own->setParentTimelineObjectId(copy->timelineObjectId());
        own->setStart(cut->start());
        own->setDuration(cut->duration());
        copy->addCut(own);
    }
    return copy;
}

KLTimelineObjectList KLTimelineObjectAction::copiesOfSelection(int &invalidClips) const
{
    // Holds what is still to be copied. The first loop takes out the clips and the bounds drawn
    // for them, and the second copies what remains, so clips come first in the result whatever the
    // order of selection.
    KLTimelineObjectList working = selectedObjects();
    KLTimelineObjectList copies;
    // Iterates over a copy of the list, because the body removes entries from working.
    for (const std::shared_ptr<KLTimelineObject> &object : KLTimelineObjectList(working)) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        if (!clip || object->type() != kKLClipObjectType)
            continue;
        // Removed before the validity test, so that an invalid clip is counted once and not picked
        // up again by the second loop.
        working.removeOne(object);
        if (!clip->isValid()) {
            ++invalidClips;
            continue;
        }
        // The clip's bounds go with the clip, never by themselves.
        working.removeIf([&](const std::shared_ptr<KLTimelineObject> &each) { return drawsBoundsOf(*each, *clip); });
        // The copy on the pasteboard belongs to no movie, hence the null manager; pastedCopy
        // supplies the one of the movie it is pasted into.
        copies.append(copyOfClip(*clip, nullptr));
    }
    for (const std::shared_ptr<KLTimelineObject> &object : working) {
        if (object->type() == kKLAnnotationObjectType && !drawingSupports(*object, false))
            continue;
        std::shared_ptr<KLTimelineObject> copy = object->copy();
        // The copy does not take over the key by itself, so the link to the key object is set
        // again from the source.
        if (const auto primary = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(copy))
            primary->setKeyTimelineObjectId(std::static_pointer_cast<KLPrimaryTimelineObject>(object)->keyTimelineObjectId());
        copies.append(copy);
    }
    return copies;
}

void KLTimelineObjectAction::storeOnPasteboard(const KLTimelineObjectList &objects) const
{
    // The types are declared first, with this action as owner, and then the list is set for the
    // declared type. The list carries shared pointers and no serialized data, so the objects stay
    // alive while the pasteboard holds them.
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    pasteboard.declareTypes({ kKelvanoCopiedMovieAnnotationDrawObjectType }, this);
    QVariantList list;
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        list.append(QVariant::fromValue(object));
    pasteboard.setPropertyList(list, kKelvanoCopiedMovieAnnotationDrawObjectType);
}

KLTimelineObjectList KLTimelineObjectAction::storedObjects() const
{
    KLTimelineObjectList objects;
    // A value that does not hold a timeline object converts to a null pointer and is skipped, so
    // callers get only real objects.
    for (const QVariant &value : KLPasteboard::pasteboard().propertyListForType(kKelvanoCopiedMovieAnnotationDrawObjectType))
        if (const auto object = value.value<std::shared_ptr<KLTimelineObject>>())
            objects.append(object);
    return objects;
}

void KLTimelineObjectAction::handleCopy(CopyMode mode)
{
    // The next paste raises the counter to 1, so the first pasted annotation lies 10 points away
    // from its source and does not cover it.
    mPasteOffsetCounter = 0;
    int invalidClips = 0;
    const KLTimelineObjectList copies = copiesOfSelection(invalidClips);
    // Nothing that could be copied: the pasteboard keeps what it held.
    if (copies.isEmpty() && invalidClips == 0) {
        alert(QStringLiteral("Nothing Copied Title"), QStringLiteral("Nothing Copied Message"));
        return;
    }
    storeOnPasteboard(copies);
    if (invalidClips == 0)
        return;
    // The parts form the string key: if an invalid clip was all there was to copy, the title's key
    // is "Invalid Single Selection Clip Copy Error Title". "Multiple" means that other objects
    // were copied all the same. The space at the end of the pattern separates it from the last
    // word.
    const QString number = copies.isEmpty() ? QStringLiteral("Single") : QStringLiteral("Multiple");
    const QString verb = mode == kDuplicate ? QStringLiteral("Duplicate") : QStringLiteral("Copy");
    const QString key = QStringLiteral("Invalid %1 Selection Clip %2 Error ").arg(number, verb);
    alert(key + QStringLiteral("Title"), key + QStringLiteral("Message"));
}

void KLTimelineObjectAction::duplicateItems()
{
    // Goes by way of the pasteboard, so duplicating replaces what an earlier copy left there.
    handleCopy(kDuplicate);
    pasteItems();
}

void KLTimelineObjectAction::cutItems()
{
    if (!mDatasource)
        return;
    const KLTimelineObjectList selection = selectedObjects();
    KLTimelineObjectList cut;
    for (const std::shared_ptr<KLTimelineObject> &object : selection) {
        // Tests each object by the rules that selectionKinds applies for a cut, so even when
        // called without the availability test this takes only what may be cut.
        const bool clip = object->type() == kKLClipObjectType && mDatasource->isTimelineObjectDeletable(*object);
        if (clip || (object->type() == kKLAnnotationObjectType && drawingSupports(*object, true)))
            cut.append(object);
    }
    // The next paste raises the counter to 0, so a cut annotation returns to the place it was
    // taken from; the paste after that is shifted by 10 points.
    mPasteOffsetCounter = -1;
    storeOnPasteboard(cut);
    // Only what went on the pasteboard leaves the timeline.
    mDatasource->deselectAllAnnotations();
    // Runs after the deselection, so the selection no longer holds objects that are about to leave
    // the model.
    removeObjects(cut);
    // Objects that could not be cut stay in the timeline, and the user is told so.
    if (cut.size() < selection.size())
        alert(QStringLiteral("Partial Cut Title"), QStringLiteral("Partial Cut Message"));
}

void KLTimelineObjectAction::removeObjects(const KLTimelineObjectList &objects) const
{
    // Uses the datasource without a test, so the caller must have made sure there is one, as
    // cutItems does.
    KLTimelineObjectContainer *container = mDatasource->timelineObjectContainer();
    if (!container)
        return;
    const std::shared_ptr<KLUndoManager> undo = mUndoManager.lock();
    if (undo)
        undo->beginUndoGrouping();
    // Backwards through the list and in one undo group, as deleteSelectedTimelineObjects does in
    // KLTimelineEditing.
    for (auto object = objects.crbegin(); object != objects.crend(); ++object)
        container->removeTimelineObject(*object);
    if (undo)
        undo->endUndoGrouping();
}

void KLTimelineObjectAction::deleteItems()
{
    // The datasource does the removal, because it owns the selection that has to be cleared with
    // it. The pasteboard is not touched.
    if (mDatasource)
        mDatasource->deleteSelectedTimelineObjects();
}

// --- Paste -------------------------------------------------------------------------------------------

void KLTimelineObjectAction::placePastedAnnotation(KLTimelineObject &copy) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    KLDrawableObject *drawing = drawingOf(copy);
    const double zoom = mDatasource->documentZoomFactor();
    if (drawing) {
        const double stored = drawing->zoomFactor();
        // Keeps the drawing's apparent size when the canvas zoom differs from the one it was
        // copied at. Stored at zoom 2 and pasted at 1, the scale is 2, so a location of (50, 20)
        // becomes (100, 40) and the size doubles. The test for a positive zoom protects the
        // division.
        if (std::abs(stored - zoom) > kZoomTolerance && zoom > 0) {
            const double scale = stored / zoom;
            drawing->moveToLocation(drawing->location() * scale);
            drawing->setSize(drawing->size() * scale);
        }
        // Shifted after the scaling, so the step stays at 10 points whatever the zoom. A counter
        // of 2 moves the drawing by (20, −20).
        drawing->moveBy(QPointF(kPasteStep * double(mPasteOffsetCounter), -kPasteStep * double(mPasteOffsetCounter)));
        drawing->setZoomFactor(zoom);
    }
    copy.setTimeManager(manager);
    const std::shared_ptr<KLMovieInterface> movie = mDatasource->movie();
    // The player's time is converted with the manager first. There is no null test for the
    // manager, as pasteItems returns early without one.
    copy.setStart(movie ? manager->fromPlayTime(movie->currentTime()) : 0.0);
}

std::shared_ptr<KLTimelineObject> KLTimelineObjectAction::pastedCopy(const KLTimelineObject &stored, QStringList &assetPaths) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (const auto *clip = dynamic_cast<const KLMovieClip *>(&stored); clip && stored.type() == kKLClipObjectType) {
        std::shared_ptr<KLMovieClip> copy = copyOfClip(*clip, manager);
        if (const std::shared_ptr<KLAsset> asset = copy->asset())
            assetPaths.append(asset->path());
        const std::shared_ptr<KLMovieInterface> movie = mDatasource->movie();
        // At a player time of 5 s the clip starts at 4.99; at 0.005 s the difference is negative
        // and the start is held at 0.
        copy->setStart(std::max(0.0, (movie ? movie->currentTime() : 0.0) - kPastedClipLead));
        return copy;
    }
    std::shared_ptr<KLTimelineObject> copy = stored.copy();
    // The stored object may be live again (a cut undone): only the copy loses
    // the identifier and the key the copy of the model gives it.
    if (const auto primary = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(copy)) {
        primary->setTimelineObjectId({});
        // The static cast holds because a copy that is a primary object comes from a stored object
        // that is one too.
        primary->setKeyTimelineObjectId(static_cast<const KLPrimaryTimelineObject &>(stored).keyTimelineObjectId());
    }
    if (stored.type() == kKLAnnotationObjectType)
        placePastedAnnotation(*copy);
    return copy;
}

void KLTimelineObjectAction::pasteItems()
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    KLTimelineObjectContainer *container = mDatasource ? mDatasource->timelineObjectContainer() : nullptr;
    if (!manager || !container)
        return;
    const KLTimelineObjectList stored = storedObjects();
    // All stored clips are checked before anything is changed: one whose media is missing cancels
    // the whole paste, with no undo group opened and the offset counter left alone.
    for (const std::shared_ptr<KLTimelineObject> &object : stored) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        if (clip && object->type() == kKLClipObjectType && !clip->isValid()) {
            alert(QStringLiteral("Missing Pasted Media Title"), QStringLiteral("Missing Pasted Media Message"));
            return;
        }
    }
    const std::shared_ptr<KLUndoManager> undo = mUndoManager.lock();
    if (undo)
        undo->beginUndoGrouping();
    // Raised once for each paste and not for each object, so annotations pasted together keep
    // their places relative to each other.
    ++mPasteOffsetCounter;
    KLTimelineObjectList pasted;
    QStringList assetPaths;
    bool clipPasted = false;
    for (const std::shared_ptr<KLTimelineObject> &object : stored) {
        std::shared_ptr<KLTimelineObject> copy = pastedCopy(*object, assetPaths);
        clipPasted = clipPasted || copy->type() == kKLClipObjectType;
        // The number of tracks is one past the last index when counting from 0, so the object is
        // put above the existing tracks. It is asked for again on each round, so a track that the
        // previous object added is taken into account.
        copy->setTrackIndex(manager->compositions().numberOfTracks());
        container->addTimelineObject(copy);
        pasted.append(copy);
    }
    // Pasted objects become the selection only when there is no clip among them; otherwise the
    // present selection is left alone here.
    if (!clipPasted) {
        mDatasource->deselectAllAnnotations();
        mDatasource->selectAnnotations(pasted);
    }
    addAssets(assetPaths);
    if (undo)
        undo->endUndoGrouping();
}

void KLTimelineObjectAction::addAssets(const QStringList &paths) const
{
    const std::shared_ptr<KLMovieInterface> movie = mDatasource->movie();
    if (!movie)
        return;
    KLAssetsManager &assets = movie->assetManager();
    QStringList updated;
    for (const QString &path : paths) {
        // A path the movie already knows keeps its asset. Only the paths really added go into the
        // notification, which is posted once for all of them and not at all when there are none.
        if (assets.assetWithPath(path))
            continue;
        if (const std::shared_ptr<KLAsset> asset = assets.addAssetWithPath(path, KLAsset::kVideoAsset)) {
            asset->setIsRelativePath(false);
            asset->setRelativePath(path);
            updated.append(path);
        }
    }
    if (!updated.isEmpty())
        platform::NotificationCenter::defaultCenter().post(kKLMovieAssetsManagerDidUpdatNotification, this,
                                                           { { kKLUpdatedAssetsKey, updated } });
}
