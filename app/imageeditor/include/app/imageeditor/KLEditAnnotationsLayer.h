#pragma once

#include "app/imageeditor/KLEditViewCALayer.h"

// The layer view of the annotations above the base image, the crop shade and
// the object being created. Redrawing them all at each new scale is slow, so
// it shows the zoom previewed until the zoom rests.
class KLEditAnnotationsLayer : public KLEditViewCALayer
{
public:
    using KLEditViewCALayer::KLEditViewCALayer;

protected:
    void drawLayer(const KLImageDocument &document, const QRectF &imageRect) override;
    bool previewsZoom() const override { return true; }
};
