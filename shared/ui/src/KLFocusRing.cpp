/*
 * Strokes a focus ring in the palette's highlight colour at an alpha of 0.6, or nothing without a
 * current context. The path is inset by half the line width, so the whole line lies inside the
 * rectangle.
 */
#include "shared/ui/KLFocusRing.h"

#include "platform/graphics/GraphicsContext.h"

void KLFocusRing::draw(const QRectF &rect, qreal xRadius, qreal yRadius, const QPalette &palette)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    const qreal inset = kWidth / 2.0;
    platform::BezierPath ring
        = platform::BezierPath::withRoundedRect(rect.adjusted(inset, inset, -inset, -inset), xRadius, yRadius);
    ring.setLineWidth(kWidth);
    QColor color = palette.color(QPalette::Highlight);
    color.setAlphaF(0.6f);
    context->setStrokeColor(color);
    context->strokePath(ring);
}
