/*
 * Gives the annotation commands their shared tests and a filter that runs such a test over the
 * selection. A command passes the same test when it enables itself and when it executes, so both
 * see the same annotations.
 */
#include "app/imageeditor/KLAnnotationAction.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLImageObject.h"

bool KLAnnotationAction::isCapture(const KLDrawableObject &annotation)
{
    const auto *picture = dynamic_cast<const KLImageObject *>(&annotation);
    return picture && picture->imageType() == KLImageObject::kBaseImage;
}

bool KLAnnotationAction::isCopyable(const KLDrawableObject &annotation)
{
    return annotation.supportsCopy();
}

KLAnnotationObjects KLAnnotationAction::selectedWhere(bool (*test)(const KLDrawableObject &)) const
{
    KLAnnotationObjects chosen;
    for (const KLAnnotationObject &annotation : mSelectedAnnotations) {
        // Null entries are dropped here, which lets the tests take a reference.
        if (annotation && test(*annotation))
            chosen.append(annotation);
    }
    return chosen;
}
