/*
 * Gives annotations a surface to invalidate and measure, backed by a view: canvas layers take the
 * rect through invalidateContent(), other views as a plain display rect. Without a view the bounds
 * are zero and nothing is dirty.
 */
#include "app/imageeditor/KLEditViewLayer.h"

#include "app/imageeditor/KLEditViewCALayer.h"

KLEditViewLayer::KLEditViewLayer(platform::View *view)
    : mDrawViewLayer(view)
{
}

void KLEditViewLayer::invalidateRect(const QRectF &rect)
{
    if (auto *layer = dynamic_cast<KLEditViewCALayer *>(mDrawViewLayer.data()))
        layer->invalidateContent(rect);
    else if (mDrawViewLayer)
        mDrawViewLayer->setNeedsDisplayInRect(rect);
}

QRectF KLEditViewLayer::bounds() const
{
    return mDrawViewLayer ? mDrawViewLayer->bounds() : platform::geom::zeroRect();
}

bool KLEditViewLayer::isDirty() const
{
    return mDrawViewLayer && mDrawViewLayer->needsDisplay();
}
