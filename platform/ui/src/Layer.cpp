#include "platform/ui/Layer.h"

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace platform {

namespace {
bool gActionsDisabled = false;

QRectF interpolated(const QRectF &from, const QRectF &to, double t)
{
    // Ease in and out, as the implicit animations do.
    const double s = t * t * (3.0 - 2.0 * t);
    return QRectF(from.x() + (to.x() - from.x()) * s, from.y() + (to.y() - from.y()) * s,
                  from.width() + (to.width() - from.width()) * s, from.height() + (to.height() - from.height()) * s);
}
} // namespace

bool Layer::Transaction::disableActions()
{
    return gActionsDisabled;
}

Layer::Transaction::DisabledActions::DisabledActions() : mWasDisabled(gActionsDisabled)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    gActionsDisabled = true;
}

Layer::Transaction::DisabledActions::~DisabledActions()
{
    gActionsDisabled = mWasDisabled;
}

Layer::Layer(Clock &clock) : mClock(clock)
{
}

void Layer::setFrame(const QRectF &frame)
{
    if (Transaction::disableActions() || frame == mFrame) {
        mAnimationStart = -1.0;
    } else {
        mFromFrame = presentationFrame();
        mAnimationStart = mClock.now();
    }
    mFrame = frame;
}

bool Layer::isAnimating() const
{
    return mAnimationStart >= 0.0 && mClock.now() - mAnimationStart < kImplicitAnimationDuration;
}

QRectF Layer::presentationFrame() const
{
    if (!isAnimating())
        return mFrame;
    return interpolated(mFromFrame, mFrame, (mClock.now() - mAnimationStart) / kImplicitAnimationDuration);
}

void Layer::addSublayer(const std::shared_ptr<Layer> &layer)
{
    layer->removeFromSuperlayer();
    mSublayers.append(layer);
    layer->mSuperlayer = this;
}

void Layer::removeFromSuperlayer()
{
    if (!mSuperlayer)
        return;
    Layer *superlayer = mSuperlayer;
    mSuperlayer = nullptr;
    superlayer->mSublayers.removeIf([this](const std::shared_ptr<Layer> &layer) { return layer.get() == this; });
}

bool Layer::treeNeedsDrawing() const
{
    if (mNeedsDisplay || isAnimating())
        return true;
    return std::any_of(mSublayers.cbegin(), mSublayers.cend(),
                       [](const std::shared_ptr<Layer> &layer) { return layer->treeNeedsDrawing(); });
}

void Layer::drawInContext(GraphicsContext &context)
{
    mNeedsDisplay = false;
    if (mHidden)
        return;
    const QRectF frame = presentationFrame();
    const QRectF bounds(QPointF(), frame.size());
    context.saveGraphicsState();
    context.translate(frame.x(), frame.y());
    context.setAlpha(context.alpha() * mOpacity);
    if (mShadowOpacity > 0.0) {
        QColor shadow = mShadowColor;
        shadow.setAlphaF(float(shadow.alphaF() * mShadowOpacity));
        context.setShadow(Shadow { mShadowOffset, mShadowRadius, shadow });
    }
    context.setFillColor(mBackgroundColor);
    context.fillPath(BezierPath::withRoundedRect(bounds, mCornerRadius, mCornerRadius));
    context.clearShadow();
    if (mContents)
        mContents(context, bounds);
    for (const std::shared_ptr<Layer> &layer : std::as_const(mSublayers))
        layer->drawInContext(context);
    context.restoreGraphicsState();
}

} // namespace platform
