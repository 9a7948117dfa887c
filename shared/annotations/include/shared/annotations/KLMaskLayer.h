#pragma once

#include "shared/annotations/KLOffscreenLayer.h"

// An offscreen surface that is always single-channel grey.
class KLMaskLayer : public KLOffscreenLayer
{
public:
    // Null when the bitmap cannot be made.
    static std::shared_ptr<KLMaskLayer> create(const QRectF &rect);

private:
    explicit KLMaskLayer(const QRectF &rect);
};
