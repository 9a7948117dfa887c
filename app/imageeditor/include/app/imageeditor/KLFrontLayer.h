#pragma once

#include "app/imageeditor/KLLayerOrderAction.h"

// One step forward in the stacking order; disabled when the last annotation
// of the selection is already as far forward as it goes.
class KLFrontLayer : public KLLayerOrderAction
{
public:
    bool shouldEnable() const override;

protected:
    bool movesForward() const override { return true; }
};
