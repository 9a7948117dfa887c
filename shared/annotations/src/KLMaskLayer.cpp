/*
 * Makes a grey offscreen layer for a rectangle, or returns null when it has no context.
 */
#include "shared/annotations/KLMaskLayer.h"

std::shared_ptr<KLMaskLayer> KLMaskLayer::create(const QRectF &rect)
{
    std::shared_ptr<KLMaskLayer> layer(new KLMaskLayer(rect));
    return layer->context() ? layer : nullptr;
}

KLMaskLayer::KLMaskLayer(const QRectF &rect)
    : KLOffscreenLayer(rect, 1.0, Grey)
{
}
