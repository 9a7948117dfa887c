#include "shared/ui/KLSliderCell.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Slider.h"
#include "shared/ui/KLSliderBarSplit.h"

void KLSliderCell::drawBarInside(const QRectF &barRect, bool)
{
    const bool enabled = controlView()->isEnabled();
    const KLSliderBarSplit split = KLSliderBarSplit::split(barRect, controlView()->minValue(),
                                                           controlView()->maxValue(), controlView()->doubleValue());
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    const qreal radius = barRect.height() / 2.0;
    context->clipToPath(platform::BezierPath::withRoundedRect(barRect, radius, radius));
    const qreal filled = enabled ? 0.54296875 : 0.3;
    const qreal remaining = enabled ? 0.3 : 0.2;
    context->setFillColor(filled, filled, filled);
    context->fillRect(split.filled);
    context->setFillColor(remaining, remaining, remaining);
    context->fillRect(split.remaining);
    context->restoreGraphicsState();
}

void KLSliderCell::drawKnob(const QRectF &knobRect)
{
    if (controlView()->isEnabled()) {
        SliderCell::drawKnob(knobRect);
        return;
    }
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->setFillColor(0.25, 0.25, 0.25);
    context->fillPath(platform::BezierPath::withOvalInRect(knobRect));
}
