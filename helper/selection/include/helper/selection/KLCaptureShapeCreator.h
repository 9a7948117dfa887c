#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

// The area tool of screenshot selections: the framework's shape creator
// (drag out a rectangle or circle, or trace a free outline; the type comes
// from the tool's KLCapturePropertiesHandler) making KLCaptureShapeObjects.
class KLCaptureShapeCreator : public KLShapeObjectCreator
{
protected:
    std::shared_ptr<KLShapeObject> blankShape() const override;
};
