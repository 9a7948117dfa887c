/*
 * Flips a single annotation vertically through its own flipVertical().
 */
#include "app/imageeditor/KLFLipVerticalAction.h"

#include "shared/annotations/KLDrawableObject.h"

void KLFLipVerticalAction::flip(KLDrawableObject &annotation) const
{
    annotation.flipVertical();
}
