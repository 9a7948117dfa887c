/*
 * Fills the slider bar as a grey rounded shape, one point short of the given rectangle at top and
 * bottom.
 */
#include "shared/ui/KLTickSliderCell.h"

#include "platform/graphics/GraphicsContext.h"

void KLTickSliderCell::drawBarInside(const QRectF &barRect, bool)
{
    const QRectF inset = barRect.adjusted(0, 1, 0, -1);
    const qreal radius = barRect.height() / 2.0;
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Saving the state keeps the clip from reaching later drawing.
    context->saveGraphicsState();
    context->clipToPath(platform::BezierPath::withRoundedRect(inset, radius, radius));
    context->setFillColor(0.54296875, 0.54296875, 0.54296875);
    context->fillRect(inset);
    context->restoreGraphicsState();
}
