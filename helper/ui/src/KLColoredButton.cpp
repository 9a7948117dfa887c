#include "helper/ui/KLColoredButton.h"

#include "platform/graphics/GraphicsContext.h"

void KLColoredButton::setColor(const QColor &color)
{
    mColor = color;
    setNeedsDisplay(true);
}

void KLColoredButton::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    const QRectF swatch = bounds().adjusted(2, 2, -2, -2);
    if (mColor.isValid()) {
        context->setFillColor(mColor);
        context->fillRect(swatch);
    }
    context->setLineWidth(2.0);
    context->setStrokeColor(frameColor());
    context->strokeRect(swatch);
    context->restoreGraphicsState();
}
