#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

// The outline creator inside the area selection tool's session: the shape
// tool's outlines, with the tool's cursor.
class KLMarqueeShapeObjectCreator : public KLShapeObjectCreator
{
public:
    std::optional<QCursor> cursor() const override;
};
