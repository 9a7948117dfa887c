#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

// The shape creator of the shape-with-text tool: its shapes are shapes with
// text (the capsule is one already). A box shape is added only while a
// document is active.
class KLAnnotationShapeCreator : public KLShapeObjectCreator
{
protected:
    std::shared_ptr<KLShapeObject> blankShape() const override;
    bool canAddBoxShape() const override;
};
