#include "app/imageeditor/KLEditViewLayer.h"

#include "platform/ui/View.h"

KLEditViewLayer::KLEditViewLayer(platform::View *view)
    : mDrawViewLayer(view)
{
}

void KLEditViewLayer::invalidateRect(const QRectF &rect)
{
    if (mDrawViewLayer)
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
