#pragma once

#include "app/imageeditor/KLEditViewCALayer.h"

// The layer view of the checkerboard under the canvas colour, framed to the canvas.
class KLEditCanvasLayer : public KLEditViewCALayer
{
public:
    using KLEditViewCALayer::KLEditViewCALayer;

protected:
    void drawLayer(const KLImageDocument &document, const QRectF &imageRect) override;
};
