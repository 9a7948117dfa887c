#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

// The area tool of web capture: the framework's shape creator, dragging out
// rectangles that are web capture shapes.
class KLWebCaptureShapeCreator : public KLShapeObjectCreator
{
protected:
    std::shared_ptr<KLShapeObject> blankShape() const override;
};
