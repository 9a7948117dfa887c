/*
 * Draws a slider in flat colours: one up to the value, another for the rest, and an oval knob in
 * the first. KLSliderBarSplit divides the bar by the slider's minimum, maximum and value. A
 * disabled slider uses a separate set of colours.
 */
#include "shared/ui/KLFillSliderCell.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Slider.h"
#include "shared/ui/KLSliderBarSplit.h"
#include "shared/values/KLValue.h"

#include <cmath>

KLFillSliderCell::KLFillSliderCell()
    : mFillColor(KLValue::sliderFillColor()), mRemainingColor(KLValue::sliderRemainingColor())
{
}

QRectF KLFillSliderCell::drawnBarRect(const QRectF &barRect) const
{
    if (mIsDefaultHeight)
        return barRect;
    // Takes one point off the top and leaves the bottom in place: a bar at y 10 and 5 high becomes
    // one at y 11 and 4 high, still ending at 15.
    return QRectF(barRect.x(), barRect.y() + 1, barRect.width(), barRect.height() - 1);
}

QRectF KLFillSliderCell::knobOvalRect(const QRectF &knobRect)
{
    // Three points go from each side, so a knob rectangle of 20 by 20 holds an oval of 14 by 14
    // with the same centre.
    return knobRect.adjusted(3, 3, -3, -3);
}

void KLFillSliderCell::drawBarInside(const QRectF &barRect, bool)
{
    const QRectF bar = drawnBarRect(barRect);
    const bool enabled = controlView()->isEnabled();
    const KLSliderBarSplit split = KLSliderBarSplit::split(bar, controlView()->minValue(), controlView()->maxValue(),
                                                           controlView()->doubleValue());
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    if (mIsRoundedCorner) {
        // The radius is half the height without its fraction, so a bar 5 high gets 2. Clipping the
        // whole bar rounds just its outer ends and leaves the edge where the two colours meet
        // straight.
        const qreal radius = std::trunc(bar.height() / 2.0);
        context->clipToPath(platform::BezierPath::withRoundedRect(bar, radius, radius));
    } else {
        context->clipToRect(bar);
    }
    context->setFillColor(enabled ? mFillColor : KLValue::sliderDisableFillColor());
    context->fillRect(split.filled);
    context->setFillColor(enabled ? mRemainingColor : KLValue::sliderRemainingDisableColor());
    context->fillRect(split.remaining);
    context->restoreGraphicsState();
}

void KLFillSliderCell::drawKnob(const QRectF &knobRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->setFillColor(controlView()->isEnabled() ? mFillColor : KLValue::sliderDisableFillColor());
    context->fillPath(platform::BezierPath::withOvalInRect(knobOvalRect(knobRect)));
}
