#pragma once

#include "app/imageeditor/KLEditViewCALayer.h"

// The layer view of the base image with its erasures, paint fills and clip
// and the spotlight's blur, masked to the canvas or the crop. While layer
// drawing optimisation is on (a drag or resize of something drawn here, a
// zoom), it shows what it drew last instead of drawing again.
class KLEditBaseLayer : public KLEditViewCALayer
{
public:
    using KLEditViewCALayer::KLEditViewCALayer;

    bool isLayerDrawingOptimizationEnabled() const { return mOptimizationEnabled; }
    void setLayerDrawingOptimizationEnabled(bool enabled);
    void cleanUp() override;

protected:
    void drawLayer(const KLImageDocument &document, const QRectF &imageRect) override;

private:
    bool mOptimizationEnabled = false;
};
