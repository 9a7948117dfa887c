/*
 * Fills a rectangle in the current graphics context and puts the context's state back afterwards.
 * Without a context or a valid colour, nothing is drawn.
 */
#include "shared/ui/KLFillDrawing.h"

#include "platform/graphics/GraphicsContext.h"

void KLFillDrawing::replaceRect(const QRectF &rect, const QColor &color)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !color.isValid())
        return;
    context->saveGraphicsState();
    // Copy mode overwrites the pixels, alpha included, so a translucent colour replaces what was
    // there; fillRect lays it over the old content instead.
    context->setBlendMode(platform::BlendMode::Copy);
    context->setFillColor(color);
    context->fillRect(rect);
    context->restoreGraphicsState();
}

void KLFillDrawing::fillRect(const QRectF &rect, const QColor &color)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !color.isValid())
        return;
    context->saveGraphicsState();
    context->setFillColor(color);
    context->fillRect(rect);
    context->restoreGraphicsState();
}
