/*
 * Carries what duplicating and pasting share: clearing the selection, copying annotations with an
 * offset and handing the copies to the add action. pasteObjects runs the sequence and calls
 * prepareCopy on each copy before it is added.
 */
#include "app/imageeditor/KLAnnotationInsertAction.h"

#include "app/imageeditor/KLDocumentPasteboardCache.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationAddAction.h"
#include "shared/undo/KLUndoManager.h"

// Right and down, since y points up: step 2 moves by twice the paste offset on both axes.
QPointF KLAnnotationInsertAction::cascadeOffset(int step)
{
    return QPointF(kAnnotationPasteOffset * step, -kAnnotationPasteOffset * step);
}

void KLAnnotationInsertAction::deselectSelection() const
{
    KLAnnotateSelectAction action(mDatasource.lock(), mAnnotationSelectionContainer.lock());
    action.executeDeselection(selectedAnnotations());
}

void KLAnnotationInsertAction::addAnnotations(const KLAnnotationObjects &annotations) const
{
    // An empty list does not reach the add action, so a paste that yields nothing adds nothing.
    if (const std::shared_ptr<KLAnnotationAddAction> adder = mAddActionHandler.lock(); adder && !annotations.isEmpty())
        adder->executeAddAnnotationsAction(annotations);
}

// Does nothing by default; the paste action uses it to fit a copy to the active document.
void KLAnnotationInsertAction::prepareCopy(const KLDrawableObject &, const std::shared_ptr<KLDrawableObject> &) const {}

void KLAnnotationInsertAction::pasteObjects(const KLAnnotationObjects &annotations, int step)
{
    const std::shared_ptr<KLUndoManager> undoManager = mUndoManager.lock();
    KLAnnotationObjects copies;
    for (const KLAnnotationObject &annotation : annotations) {
        if (!annotation)
            continue;
        const std::shared_ptr<KLDrawableObject> copy = annotation->copyWithZone();
        if (!copy)
            continue;
        // Placed before it records anything: the move is part of the addition.
        copy->setCurrentUndoManager(nullptr);
        copy->moveBy(cascadeOffset(step));
        copy->setCurrentUndoManager(undoManager);
        prepareCopy(*annotation, copy);
        copies.append(copy);
    }
    // The copies go over in a single call, not one by one.
    addAnnotations(copies);
}
