#include "shared/ui/KLCustomButton.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/SystemColors.h"

KLCustomButton::KLCustomButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
}

void KLCustomButton::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    platform::BezierPath path = platform::BezierPath::withRoundedRect(bounds(), mCornerRadius, mCornerRadius);
    // Holds for the rest of the drawing.
    context->clipToPath(path);
    const qreal alpha = isEnabled() ? 1.0 : 0.8;
    if (mBgColor.isValid()) {
        context->saveGraphicsState();
        context->setFillColor(isEnabled() ? mBgColor : platform::SystemColors::withAlphaComponent(mBgColor, alpha));
        context->fillPath(path);
        context->restoreGraphicsState();
    }
    Button::drawRect(dirtyRect);
    if (!mStrokeColor.isValid())
        return;
    context->saveGraphicsState();
    path.setLineWidth(qreal(mStrokeWidth));
    context->setStrokeColor(isEnabled() ? mStrokeColor : platform::SystemColors::withAlphaComponent(mStrokeColor, alpha));
    context->strokePath(path);
    context->restoreGraphicsState();
}
