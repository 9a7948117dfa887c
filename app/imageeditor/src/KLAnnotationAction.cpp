#include "app/imageeditor/KLAnnotationAction.h"

#include "shared/annotations/KLDrawableObject.h"

KLAnnotationObjects KLAnnotationAction::selectedWhere(bool (*test)(const KLDrawableObject &)) const
{
    KLAnnotationObjects chosen;
    for (const KLAnnotationObject &annotation : mSelectedAnnotations) {
        if (annotation && test(*annotation))
            chosen.append(annotation);
    }
    return chosen;
}
