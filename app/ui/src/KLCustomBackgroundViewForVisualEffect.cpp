#include "app/ui/KLCustomBackgroundViewForVisualEffect.h"

#include "shared/geometry/BezierPathCurve.h"

#include "platform/graphics/GraphicsContext.h"

KLCustomBackgroundViewForVisualEffect::KLCustomBackgroundViewForVisualEffect(const QRectF &frame, QWidget *parent)
    : View(parent), mBackgroundColor(QColor::fromRgbF(0.059f, 0.098f, 0.133f, 0.8f))
{
    if (!frame.isNull())
        setFrame(frame);
}

std::optional<platform::BezierPath> KLCustomBackgroundViewForVisualEffect::clipPath() const
{
    if (mRadius == 0)
        return std::nullopt;
    return platform::BezierPath::withRoundedRect(bounds(), mRadius, mRadius);
}

void KLCustomBackgroundViewForVisualEffect::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    if (const std::optional<platform::BezierPath> clip = clipPath())
        context->clipToPath(*clip);
    context->setFillColor(mBackgroundColor);
    context->fillRect(dirtyRect);
    context->restoreGraphicsState();
    View::drawRect(dirtyRect);
}

KLRoundCornerVisualEffectBackgroundView::KLRoundCornerVisualEffectBackgroundView(const QRectF &frame,
                                                                                 QWidget *parent)
    : KLCustomBackgroundViewForVisualEffect(frame, parent)
{
    setBackgroundColor(QColor::fromRgbF(0.059f, 0.098f, 0.133f, 0.88f));
}

std::optional<platform::BezierPath> KLRoundCornerVisualEffectBackgroundView::clipPath() const
{
    if (radius() == 0)
        return std::nullopt;
    if (mCornerType == 16)
        return platform::BezierPath::withRoundedRect(bounds(), radius(), radius());
    platform::BezierPath path = geometry::bezierPathWithRoundedRect(bounds(), radius(), mCornerType & 15);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
