#pragma once

#include "app/imageeditor/KLLayerOrderAction.h"

// One step back in the stacking order; disabled when the first annotation
// of the selection is already as far back as it goes.
class KLBackLayer : public KLLayerOrderAction
{
public:
    bool shouldEnable() const override;

protected:
    bool movesForward() const override { return false; }
};
