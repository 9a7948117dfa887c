#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

// The shape creator of the rectangle tool: it forgets its datasource when it
// leaves the stack.
class KLRectangleShapeCreator : public KLShapeObjectCreator
{
public:
    void resignEventHandler() override;
};
