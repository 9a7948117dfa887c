/*
 * Paints a background colour inside rounded corners. A clip shapes the view's own painting and a
 * widget mask cuts its subviews; the mask depends on size and radius, so a change of either
 * rebuilds it.
 */
#include "shared/ui/QFRoundCornerView.h"

#include "platform/graphics/GraphicsContext.h"

#include <QPainterPath>
#include <QRegion>

QFRoundCornerView::QFRoundCornerView(QWidget *parent) : View(parent)
{
}

void QFRoundCornerView::setBackgroundColor(const QColor &color)
{
    mBackgroundColor = color;
    setNeedsDisplay(true);
}

void QFRoundCornerView::setCornerRadius(qreal radius)
{
    mCornerRadius = radius;
    updateMask();
    setNeedsDisplay(true);
}

void QFRoundCornerView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    context->clipToPath(platform::BezierPath::withRoundedRect(bounds(), mCornerRadius, mCornerRadius));
    context->setFillColor(mBackgroundColor);
    context->fillRect(bounds());
    context->restoreGraphicsState();
}

void QFRoundCornerView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The mask has fixed coordinates, so one made for the old size would cut off the part gained
    // by growing.
    updateMask();
}

// Subviews are cut to the corners through the widget's mask.
void QFRoundCornerView::updateMask()
{
    if (mCornerRadius <= 0.0) {
        // Removes the mask of an earlier radius; square corners need none.
        clearMask();
        return;
    }
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), mCornerRadius, mCornerRadius);
    // The region is made from whole-number points, so the curve is rounded to them.
    setMask(QRegion(corners.toFillPolygon().toPolygon()));
}
