#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace platform {

// A view that hosts a tree of layers: it draws its root layer's sublayers in
// its own coordinates and draws again while any of them moves or asks for it.
class LayerView : public View
{
    Q_OBJECT
public:
    explicit LayerView(Clock &clock = Clock::steady(), QWidget *parent = nullptr);

    Layer &rootLayer() { return mRootLayer; }
    // Draws again when a layer moves or asks for it; called by the view's
    // own timer while any does.
    void updateLayers();

    void drawRect(const QRectF &dirtyRect) override;

private:
    Layer mRootLayer;
    ClockTicker mTicker;
};

} // namespace platform
