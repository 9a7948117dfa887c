/*
 * Draws a filled shape that grows and shrinks with the view, and passes mouse events to an
 * optional delegate in the view's own coordinates. The fill rectangle is stored together with the
 * bounds it was set against, and drawing derives the present rectangle from the two. The setters
 * here ask for no redraw, so what they store shows at the next drawing.
 */
#include "app/ui/KLRoundCorneredView.h"

#include "shared/geometry/BezierPathCurve.h"
#include "shared/values/KLValue.h"

KLRoundCorneredView::KLRoundCorneredView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    mPath = platform::BezierPath::withRect(bounds());
    mFillRect = bounds();
    mInitialBounds = bounds();
}

void KLRoundCorneredView::setBackgroundColor(const QColor &color)
{
    if (color != mBackgroundColor)
        mBackgroundColor = KLValue::appWindowColor();
}

void KLRoundCorneredView::setDeactiveBackgroundColor(const QColor &color)
{
    if (color != mDeactiveBackgroundColor)
        mDeactiveBackgroundColor = KLValue::appDeactiveStateColor();
}

void KLRoundCorneredView::setRoundCorners(int cornerType, qreal radius)
{
    mCornerType = cornerType;
    mCornerRadius = radius;
}

void KLRoundCorneredView::setFillRect(const QRectF &rect)
{
    mFillRect = rect;
    // Taken together with the rectangle: the margins are the difference between these two, so a
    // stale value here would shift the size of every later fill.
    mInitialBounds = bounds();
}

QRectF KLRoundCorneredView::currentFillRect() const
{
    // The margins stay constant while the view resizes. Bounds of 100 by 50 with a fill of 80 by
    // 40 at (10, 5) give margins of 20 by 10; at 200 by 100 the fill becomes 180 by 90, still at
    // (10, 5).
    const QSizeF margins = mInitialBounds.size() - mFillRect.size();
    return QRectF(QPointF(mFillRect.x(), mFillRect.y()), bounds().size() - margins);
}

platform::BezierPath KLRoundCorneredView::bezierPathWithRoundedRect(const QRectF &rect, qreal radius,
                                                                    int cornerType) const
{
    return geometry::bezierPathWithRoundedRect(rect, radius, cornerType);
}

void KLRoundCorneredView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    if (mShadow)
        context->setShadow(*mShadow);
    const QRectF rect = currentFillRect();
    // Type 1 takes the plain rectangle and ignores the radius.
    mPath = mCornerType == 1 ? platform::BezierPath::withRect(rect)
                             : bezierPathWithRoundedRect(rect, mCornerRadius, mCornerType);
    // Without a valid deactive colour an inactive window keeps the normal background.
    const bool inactive = mDeactiveBackgroundColor.isValid() && !isActiveWindow();
    const QColor color = inactive ? mDeactiveBackgroundColor : mBackgroundColor;
    if (color.isValid()) {
        context->setFillColor(color);
        context->fillPath(mPath);
    }
    context->restoreGraphicsState();
}

void KLRoundCorneredView::mouseDown(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseDownInsideView(event.locationInView(*this));
}

void KLRoundCorneredView::mouseDragged(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseDraggedInsideView(event.locationInView(*this));
}

void KLRoundCorneredView::mouseUp(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseUpInsideView(event.locationInView(*this));
}
