/*
 * A scroller that leaves the overlay style to its base class. In the other style it draws no slot,
 * only a slim, translucent white knob, centred across the rectangle that the base gives for it.
 */
#include "shared/ui/KLFixedSizeScroller.h"

#include "platform/graphics/GraphicsContext.h"

#include <cmath>

QRectF KLFixedSizeScroller::legacyKnobRect(const QRectF &knob, Qt::Orientation orientation)
{
    // Halved and rounded to the nearest whole point, halves away from zero.
    if (orientation == Qt::Vertical) {
        // A knob 15 wide gives 7.5, rounded to 8, and moves right by (15 - 8) / 2 = 3.5. Its
        // length along the scroller is unchanged; a horizontal knob is treated the same way with
        // height in place of width.
        const double slim = std::round(knob.width() / 2.0);
        return QRectF(knob.x() + (knob.width() - slim) / 2.0, knob.y(), slim, knob.height());
    }
    const double slim = std::round(knob.height() / 2.0);
    return QRectF(knob.x(), knob.y() + (knob.height() - slim) / 2.0, knob.width(), slim);
}

void KLFixedSizeScroller::drawKnobSlotInRect(const QRectF &slotRect, bool highlight)
{
    if (scrollerStyle() == Style::Overlay)
        Scroller::drawKnobSlotInRect(slotRect, highlight);
}

void KLFixedSizeScroller::drawKnob()
{
    if (scrollerStyle() == Style::Overlay) {
        Scroller::drawKnob();
        return;
    }
    const qreal alpha = knobStyle() == KnobStyle::Dark ? 0.4 : 0.8;
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->setFillColor(QColor::fromRgbF(1, 1, 1, float(alpha)));
    context->fillPath(platform::BezierPath::withRoundedRect(legacyKnobRect(rectForPart(Knob), orientation()), 4, 4));
}
