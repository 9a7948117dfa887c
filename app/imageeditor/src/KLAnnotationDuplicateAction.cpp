/*
 * Pastes copies of the selected copyable annotations one step away, without going through the
 * pasteboard.
 */
#include "app/imageeditor/KLAnnotationDuplicateAction.h"

#include "shared/annotations/KLDrawableObject.h"

bool KLAnnotationDuplicateAction::shouldEnable() const
{
    return !selectedWhere(isCopyable).isEmpty();
}

void KLAnnotationDuplicateAction::executeAction()
{
    // Taken before the deselection, which changes the selection this list is read from.
    const KLAnnotationObjects originals = selectedWhere(isCopyable);
    deselectSelection();
    pasteObjects(originals, 1);
}
