#pragma once

#include "app/imageeditor/KLEditViewCALayer.h"

class KLBaseEventHandler;
class KLEventActionToolCreator;

// The layer view of the annotations above the base image, the object the
// current handler is creating (or an event-action tool's own objects) and
// the crop shade, all within the canvas. Redrawing them all at each new scale is slow, so
// it shows the zoom previewed until the zoom rests.
class KLEditAnnotationsLayer : public KLEditViewCALayer
{
public:
    using KLEditViewCALayer::KLEditViewCALayer;

protected:
    void drawLayer(const KLImageDocument &document, const QRectF &imageRect) override;
    bool previewsZoom() const override { return true; }

private:
    static void drawObjectInTheMaking(KLBaseEventHandler &handler, const QRectF &imageRect);
    // Darkens the canvas outside the crop outline the tool shows.
    static void drawCropShade(const KLEventActionToolCreator &tool);
};
