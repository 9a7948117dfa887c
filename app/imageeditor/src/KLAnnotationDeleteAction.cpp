/*
 * Removes the selected annotations that support deletion through the shared remove action, leaving
 * the pasteboard alone. Locked annotations and the base image are passed over, and a selection of
 * nothing else disables the command.
 */
#include "app/imageeditor/KLAnnotationDeleteAction.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/interaction/KLAnnotationRemoveAction.h"

namespace {
bool isDeletable(const KLDrawableObject &annotation)
{
    return annotation.supportsDelete() && !annotation.isLocked() && !KLAnnotationAction::isCapture(annotation);
}
} // namespace

bool KLAnnotationDeleteAction::shouldEnable() const
{
    return !selectedWhere(isDeletable).isEmpty();
}

void KLAnnotationDeleteAction::executeAction()
{
    if (const std::shared_ptr<KLAnnotationRemoveAction> remover = mDeleteActionHandler.lock())
        remover->executeRemoveAnnotationsAction(selectedWhere(isDeletable));
}
