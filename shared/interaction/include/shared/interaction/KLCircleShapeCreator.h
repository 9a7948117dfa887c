#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

// The shape creator of the oval tool: whatever its panel showed before, the
// panel it receives is set to ovals.
class KLCircleShapeCreator : public KLShapeObjectCreator
{
public:
    void setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler) override;
};
