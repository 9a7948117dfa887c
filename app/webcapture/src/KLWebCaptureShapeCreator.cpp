/*
 * Supplies the web capture's own shape class to the creator it extends.
 */
#include "app/webcapture/KLWebCaptureShapeCreator.h"

#include "app/webcapture/KLWebCaptureShapeObject.h"

std::shared_ptr<KLShapeObject> KLWebCaptureShapeCreator::blankShape() const
{
    return std::make_shared<KLWebCaptureShapeObject>();
}
