/*
 * Flips the selected annotations that are non-null, unlocked and flippable, leaving the flip
 * itself to the subclass's flip().
 */
#include "app/imageeditor/KLFlipAction.h"

#include "shared/annotations/KLDrawableObject.h"

namespace {
bool canFlip(const KLAnnotationObject &annotation)
{
    return annotation && !annotation->isLocked() && annotation->isFlippable();
}
} // namespace

// True once one selected annotation can be flipped; an empty selection gives false.
bool KLFlipAction::isAllAnnotationNotFlippable() const
{
    const KLAnnotationObjects selection = selectedAnnotations();
    return std::any_of(selection.begin(), selection.end(), canFlip);
}

void KLFlipAction::executeAction()
{
    for (const KLAnnotationObject &annotation : selectedAnnotations()) {
        if (canFlip(annotation))
            flip(*annotation);
    }
    // Posted even when nothing was flipped.
    post(notificationName(), true);
}
