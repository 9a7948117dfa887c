/*
 * Draws the button as its base class does, without a border, and then adds a thin line along the
 * bottom edge.
 */
#include "app/ui/KLUnderlinedButton.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

KLUnderlinedButton::KLUnderlinedButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
}

void KLUnderlinedButton::drawRect(const QRectF &dirtyRect)
{
    Button::drawRect(dirtyRect);
    // The maximum y is the bottom edge: buttons are flipped.
    const QRectF box = bounds();
    platform::BezierPath line;
    // The line stops 2 short of each side: bounds of 80 by 20 at the origin give a line from (2,
    // 20) to (78, 20).
    line.moveTo(QPointF(box.x() + 2, box.y() + box.height()));
    line.lineTo(QPointF(box.x() + box.width() - 2, box.y() + box.height()));
    line.setLineWidth(1.0);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->setStrokeColor(mLineColor);
    context->strokePath(line);
}
