#include "app/ui/KLCustomProgressIndicator.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLSliderBarSplit.h"
#include "shared/values/KLValue.h"

KLCustomProgressIndicator::KLCustomProgressIndicator(QWidget *parent) : View(parent)
{
}

void KLCustomProgressIndicator::setMinValue(double value)
{
    mMinValue = value;
    setNeedsDisplay(true);
}

void KLCustomProgressIndicator::setMaxValue(double value)
{
    mMaxValue = value;
    setNeedsDisplay(true);
}

void KLCustomProgressIndicator::setDoubleValue(double value)
{
    mValue = value;
    setNeedsDisplay(true);
}

void KLCustomProgressIndicator::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->clipToPath(platform::BezierPath::withRoundedRect(bounds(), 5.0, 5.0));
    const KLSliderBarSplit split = KLSliderBarSplit::split(bounds(), mMinValue, mMaxValue, mValue);
    context->setFillColor(Qt::black);
    context->fillRect(split.remaining);
    context->setFillColor(KLValue::defaultColor());
    context->fillRect(split.filled);
}
