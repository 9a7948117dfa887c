#pragma once

#include "helper/selection/KLCaptureShapeCreator.h"

// The area tool of a record session: rectangles dragged out (or brought
// back from the last recording) as KLRecordObjects.
class KLRecordShapeCreator : public KLCaptureShapeCreator
{
protected:
    std::shared_ptr<KLShapeObject> blankShape() const override;
};
