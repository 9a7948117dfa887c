#include "helper/ui/KLTextFieldContainerView.h"

#include "platform/graphics/GraphicsContext.h"

void KLTextFieldContainerView::setStrokeColor(const QColor &color)
{
    mStrokeColor = color;
    setNeedsDisplay(true);
}

void KLTextFieldContainerView::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    context->setLineWidth(2.0);
    context->setStrokeColor(mStrokeColor);
    context->strokeRect(QRectF(QPointF(0, 0), bounds().size()));
    context->restoreGraphicsState();
}
