#include "helper/ui/KLLevelIndicatorCell.h"

#include "platform/graphics/GraphicsContext.h"

namespace {

constexpr qreal kBarWidth = 1.0;
constexpr qreal kBarPitch = 3.0;

void fillBars(platform::GraphicsContext &context, qreal width, qreal height, const QColor &color)
{
    context.setFillColor(color);
    for (qreal x = 0; x < width; x += kBarPitch)
        context.fillRect(QRectF(x, 0, kBarWidth, height));
}

} // namespace

void KLLevelIndicatorCell::drawWithFrame(const QRectF &frame) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    const double range = maximum - minimum;
    const double level = range > 0 ? (value - minimum) / range : 0.0;
    context->saveGraphicsState();
    fillBars(*context, frame.width(), frame.height(), inActiveColor);
    const qreal active = level * frame.width();
    if (active > 0)
        fillBars(*context, active, frame.height(), activeColor);
    context->restoreGraphicsState();
}
