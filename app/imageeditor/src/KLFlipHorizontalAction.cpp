/*
 * Supplies the horizontal flip as the per-annotation step of KLFlipAction.
 */
#include "app/imageeditor/KLFlipHorizontalAction.h"

#include "shared/annotations/KLDrawableObject.h"

void KLFlipHorizontalAction::flip(KLDrawableObject &annotation) const
{
    annotation.flipHorizontal();
}
