/*
 * Hands out a new, empty KLCaptureShapeObject whenever a blank shape is asked for.
 */
#include "helper/selection/KLCaptureShapeCreator.h"

#include "shared/capture/KLCaptureShapeObject.h"

std::shared_ptr<KLShapeObject> KLCaptureShapeCreator::blankShape() const
{
    return std::make_shared<KLCaptureShapeObject>();
}
