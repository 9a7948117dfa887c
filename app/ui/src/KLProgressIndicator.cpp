#include "app/ui/KLProgressIndicator.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/values/KLValue.h"

namespace {
constexpr std::chrono::milliseconds kStepInterval { 125 };
} // namespace

KLProgressIndicator::KLProgressIndicator(platform::Clock &clock, QWidget *parent)
    : View(parent), mProgressTimer(clock)
{
}

void KLProgressIndicator::setProgressStyle(quint64 style)
{
    mProgressStyle = style;
    setNeedsDisplay(true);
}

void KLProgressIndicator::startAnimation()
{
    if (mProgressStyle != kIndeterminateCircularStyle || mProgressTimer.isRunning())
        return;
    mProgressTimer.start(kStepInterval, [this] { progressTimerDidUpdate(); });
}

void KLProgressIndicator::stopAnimation()
{
    mProgressTimer.stop();
}

void KLProgressIndicator::progressTimerDidUpdate()
{
    mStep = mStep >= 4 ? 1 : mStep + 1;
    setNeedsDisplay(true);
}

QRectF KLProgressIndicator::holeRect(const QRectF &bounds, qint64 step)
{
    const QSizeF size(bounds.width() * 0.8, bounds.height() * 0.8);
    const double centredX = bounds.x() + (bounds.width() - size.width()) / 2.0;
    const double centredY = bounds.y() + (bounds.height() - size.height()) / 2.0;
    switch (step) {
    case 1:
        return QRectF(QPointF(bounds.x() + 1.0, centredY), size);
    case 2:
        return QRectF(QPointF(centredX, bounds.y() + bounds.height() - 1.0 - size.height()), size);
    case 3:
        return QRectF(QPointF(bounds.x() + bounds.width() - 1.0 - size.width(), centredY), size);
    case 4:
        return QRectF(QPointF(centredX, bounds.y() + 1.0), size);
    default:
        return QRectF(QPointF(), size);
    }
}

void KLProgressIndicator::drawRect(const QRectF &)
{
    if (mProgressStyle != kIndeterminateCircularStyle)
        return;
    platform::BezierPath crescent = platform::BezierPath::withOvalInRect(bounds());
    crescent.appendOvalInRect(holeRect(bounds(), mStep));
    crescent.setWindingRule(platform::WindingRule::EvenOdd);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->clipToPath(crescent);
    context->setFillColor(KLValue::brandingColor());
    context->fillPath(platform::BezierPath::withOvalInRect(bounds()));
}
