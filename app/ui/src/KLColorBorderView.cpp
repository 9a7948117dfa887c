#include "app/ui/KLColorBorderView.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

KLColorBorderView::KLColorBorderView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLColorBorderView::setStrokeLineColor(const QColor &color)
{
    mStrokeLineColor = color;
    setNeedsDisplay(true);
}

void KLColorBorderView::setCornerRadius(qreal radius)
{
    mCornerRadius = radius;
    setNeedsDisplay(true);
}

void KLColorBorderView::setStrokeWidth(qreal width)
{
    mStrokeWidth = width;
    setNeedsDisplay(true);
}

void KLColorBorderView::setCanDrawStroke(bool draw)
{
    mCanDrawStroke = draw;
    setNeedsDisplay(true);
}

void KLColorBorderView::setBackgroundColor(const QColor &color)
{
    mBackgroundColor = color;
    setNeedsDisplay(true);
}

void KLColorBorderView::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    platform::BezierPath path = platform::BezierPath::withRoundedRect(pathRect(), mCornerRadius, mCornerRadius);
    path.setLineWidth(mStrokeWidth);
    context->saveGraphicsState();
    context->clipToPath(path);
    context->setFillColor(mBackgroundColor);
    context->fillPath(path);
    context->restoreGraphicsState();
    if (mCanDrawStroke) {
        context->setStrokeColor(mStrokeLineColor);
        context->strokePath(path);
    }
    context->restoreGraphicsState();
}

KLSmoothColorBorderView::KLSmoothColorBorderView(const QRectF &frame, QWidget *parent)
    : KLColorBorderView(frame, parent)
{
    setStrokeWidth(0.5);
}
