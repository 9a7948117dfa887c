#pragma once

#include "app/imageeditor/KLEditViewCALayer.h"

// The layer view of the spotlight colour outside the spotlight shapes.
class KLColorOverlayLayer : public KLEditViewCALayer
{
public:
    using KLEditViewCALayer::KLEditViewCALayer;

protected:
    void drawLayer(const KLImageDocument &document, const QRectF &imageRect) override;
};
