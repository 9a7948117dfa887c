/*
 * Takes movie annotations off the timeline and puts them back, singly or in batches. A removal
 * registers the matching insertion with the undo manager and an insertion registers the matching
 * removal, so the two undo each other. The session supplies the time manager, the selection, the
 * delegate and the undo manager, and a batch makes up a single undo entry.
 */
#include "app/videoeditor/KLVideoAnnotationRemoval.h"

#include "app/videoeditor/KLVideoEditActionsManager.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/undo/KLUndoManager.h"

#include <algorithm>
#include <limits>

// Must run while the annotation is still in the session's list, since the index is looked up
// there. A drawable that is not in the list gives a record without a place.
KLVideoAnnotationRemoval::OrderRecord KLVideoAnnotationRemoval::recordFor(const std::shared_ptr<KLMovieAnnotation> &annotation) const
{
    const qsizetype place = mSession.annotations().indexOf(annotation->annotation());
    return { annotation, place >= 0 ? std::optional<qsizetype>(place) : std::nullopt };
}

void KLVideoAnnotationRemoval::deselect(const std::shared_ptr<KLMovieAnnotation> &annotation)
{
    const KLAnnotationObject drawable = annotation->annotation();
    // An annotation that is not selected, or has no drawable, needs no deselect action.
    if (drawable && drawable->selectionState())
        KLAnnotateSelectAction(mSession.shared_from_this(), mSession.annotationsSelectionContainer()).executeDeselection({ drawable });
}

// Without an undo manager nothing is registered and the edit itself still goes ahead. The stored
// action holds the session weakly and reaches the removal object through it when it runs, so an
// entry that outlives the session does nothing.
void KLVideoAnnotationRemoval::registerUndo(std::function<void(KLVideoAnnotationRemoval &)> action)
{
    const std::shared_ptr<KLUndoManager> undo = mSession.undoManager();
    if (!undo)
        return;
    const std::weak_ptr<KLAnnotationToolSessionManager> weak = mSession.weak_from_this();
    undo->registerUndo(&mSession, [weak, action = std::move(action)] {
        if (const auto alive = std::dynamic_pointer_cast<KLVideoEditActionsManager>(weak.lock()))
            action(alive->removal());
    });
}

void KLVideoAnnotationRemoval::removeMovieAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mSession.timeManager();
    if (!annotation || !manager)
        return;
    deselect(annotation);
    const OrderRecord record = recordFor(annotation);
    // The record shares ownership of the annotation, which keeps it alive for the undo after the
    // timeline has let it go.
    registerUndo([record](KLVideoAnnotationRemoval &removal) { removal.insertWithOrderRecord(record); });
    manager->removeTimelineObject(annotation);
    // The delegate hears of the drawable after the timeline object has been removed. An annotation
    // without a drawable skips both the message and the repaint.
    if (const KLAnnotationObject drawable = annotation->annotation()) {
        if (const auto owner = mSession.delegate())
            owner->didRemoveObject(drawable);
        drawable->updateDirtyRect();
    }
}

// One undo step for the batch; every place is taken before anything goes.
void KLVideoAnnotationRemoval::removeMovieAnnotations(const QList<std::shared_ptr<KLMovieAnnotation>> &annotations)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mSession.timeManager();
    if (!manager || annotations.isEmpty())
        return;
    QList<OrderRecord> records;
    // recordFor dereferences the pointer, so the list must hold no null entries.
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : annotations)
        records.append(recordFor(annotation));
    // Sorted by place, so that the undo inserts from the lowest place up, with those that had none
    // at the end. Places 4, none and 1 become 1, 4, none; the stable sort keeps the given order
    // among equals.
    std::stable_sort(records.begin(), records.end(), [](const OrderRecord &first, const OrderRecord &second) {
        constexpr qsizetype kNotShown = std::numeric_limits<qsizetype>::max();
        return first.order.value_or(kNotShown) < second.order.value_or(kNotShown);
    });
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : annotations) {
        deselect(annotation);
        manager->removeTimelineObject(annotation);
        if (const KLAnnotationObject drawable = annotation->annotation())
            drawable->updateDirtyRect();
    }
    registerUndo([records](KLVideoAnnotationRemoval &removal) { removal.insertWithOrderRecords(records); });
}

void KLVideoAnnotationRemoval::insertWithOrderRecord(const OrderRecord &record)
{
    if (!record.annotation)
        return;
    const std::shared_ptr<KLMovieAnnotation> annotation = record.annotation;
    // The undo of an insertion goes through the full removal, which takes a new record of the
    // place at that time.
    registerUndo([annotation](KLVideoAnnotationRemoval &removal) { removal.removeMovieAnnotation(annotation); });
    mSession.addTimelineAnnotation(annotation);
    const KLAnnotationObject drawable = annotation->annotation();
    if (!drawable)
        return;
    if (const auto owner = mSession.delegate())
        owner->didAddObject(drawable);
    // Selection follows the insertion, and an object that cannot be selected is left out of it.
    if (drawable->isSelectable())
        KLAnnotateSelectAction(mSession.shared_from_this(), mSession.annotationsSelectionContainer()).executeSelection({ drawable });
    drawable->updateDirtyRect();
}

void KLVideoAnnotationRemoval::insertWithOrderRecords(const QList<OrderRecord> &records)
{
    // Two lists, because an annotation without a drawable still belongs to the undo step but has
    // nothing to select.
    QList<std::shared_ptr<KLMovieAnnotation>> inserted;
    KLAnnotationObjects drawables;
    for (const OrderRecord &record : records) {
        if (!record.annotation)
            continue;
        mSession.addTimelineAnnotation(record.annotation);
        inserted.append(record.annotation);
        if (const KLAnnotationObject drawable = record.annotation->annotation()) {
            drawables.append(drawable);
            drawable->updateDirtyRect();
        }
    }
    // One selection action for the batch, run once the annotations are back on the timeline.
    KLAnnotateSelectAction(mSession.shared_from_this(), mSession.annotationsSelectionContainer()).executeSelection(drawables);
    registerUndo([inserted](KLVideoAnnotationRemoval &removal) { removal.removeMovieAnnotations(inserted); });
}
