/*
 * Merges invalidated rectangles into one dirty rectangle that covers them.
 */
#include "shared/annotations/KLBaseLayer.h"

void KLBaseLayer::invalidateRect(const QRectF &rect)
{
    mDirtyRect = platform::geom::unionRect(mDirtyRect, rect);
}
