/*
 * Forwards redraw, focus and bounds requests to the view in mView; with no view set, requests do
 * nothing and bounds are the zero rectangle.
 */
#include "shared/annotations/KLViewLayer.h"

void KLViewLayer::invalidateRect(const QRectF &rect)
{
    if (mView)
        mView->setNeedsDisplayInRect(rect);
}

void KLViewLayer::validate()
{
    if (mView)
        mView->setNeedsDisplay(false);
}

void KLViewLayer::lockFocus()
{
    if (mView)
        mView->lockFocus();
}

void KLViewLayer::unlockFocus()
{
    if (mView)
        mView->unlockFocus();
}

QRectF KLViewLayer::bounds() const
{
    return mView ? mView->bounds() : platform::geom::zeroRect();
}
