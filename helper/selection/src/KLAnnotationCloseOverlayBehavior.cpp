/*
 * Moves the close button to the shape attached last: the earlier shape loses its button before it
 * is replaced, and attaching null or another kind of object leaves no shape showing one.
 */
#include "helper/selection/KLAnnotationCloseOverlayBehavior.h"

#include "shared/capture/KLCaptureShapeObject.h"

void KLAnnotationCloseOverlayBehavior::attachAnnotation(const KLAnnotationObject &annotation, qint64)
{
    const auto area = std::dynamic_pointer_cast<KLCaptureShapeObject>(annotation);
    if (area == attachedAnnotation())
        return;
    setButtonShown(false);
    mAttachedAnnotation = area;
    setButtonShown(true);
}

void KLAnnotationCloseOverlayBehavior::setButtonShown(bool shown) const
{
    const std::shared_ptr<KLCaptureShapeObject> area = attachedAnnotation();
    if (area && area->isClosed() != shown)
        area->setIsClosed(shown);
}
