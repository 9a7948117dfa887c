/*
 * Stores the selected annotations that may be cut and then has the remove action take them out of
 * the document. Locked annotations and the base image stay where they are.
 */
#include "app/imageeditor/KLAnnotationCutAction.h"

#include "app/imageeditor/KLDocumentPasteboardCache.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/interaction/KLAnnotationRemoveAction.h"

namespace {
bool isCuttable(const KLDrawableObject &annotation)
{
    return annotation.supportsCut() && !annotation.isLocked() && !KLAnnotationAction::isCapture(annotation);
}
} // namespace

bool KLAnnotationCutAction::shouldEnable() const
{
    return !selectedWhere(isCuttable).isEmpty();
}

void KLAnnotationCutAction::executeAction()
{
    KLDocumentPasteboardCache &cache = KLDocumentPasteboardCache::sharedCache();
    cache.reset();
    // Collected once, so that what is stored is also what is removed, even if the removal changes
    // the selection.
    const KLAnnotationObjects cut = selectedWhere(isCuttable);
    cache.storeAnnotations(cut);
    if (const std::shared_ptr<KLAnnotationRemoveAction> remover = mDeleteActionHandler.lock())
        remover->executeRemoveAnnotationsAction(cut);
}
