#include "app/imageeditor/KLAnnotationDuplicateAction.h"

#include "shared/annotations/KLDrawableObject.h"

namespace {
bool supportsCopy(const KLDrawableObject &annotation)
{
    return annotation.supportsCopy();
}
} // namespace

bool KLAnnotationDuplicateAction::shouldEnable() const
{
    return !selectedWhere(supportsCopy).isEmpty();
}

void KLAnnotationDuplicateAction::executeAction()
{
    const KLAnnotationObjects originals = selectedWhere(supportsCopy);
    deselectSelection();
    pasteObjects(originals, 1);
}
