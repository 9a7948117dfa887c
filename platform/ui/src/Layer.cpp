/*
 * Implements a tree of boxes with backgrounds, shadows, custom contents and animations. Setters
 * store the final values, and the presentation functions compute from the clock what shows at this
 * moment, so no timer updates a layer. treeNeedsDrawing reports whether a change or a running
 * animation calls for another pass, and drawInContext paints a layer and then its sublayers.
 */
#include "platform/ui/Layer.h"

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace platform {

namespace {
// One switch for all layers, changed by DisabledActions objects alone.
bool gActionsDisabled = false;

// Expects t from 0 to 1. At t = 0.25 the factor s is 0.15625, so a move from 0 to 100 has come to
// about 15.6.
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

// Remembers the earlier state so that scopes can nest: when an inner one ends, actions stay
// disabled until the outer one ends too.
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
        // A negative start means that no frame animation runs. Setting the same frame again
        // therefore also ends a running one, and the layer shows its final frame at once.
        mAnimationStart = -1.0;
    } else {
        // Has to be read before the start time and mFrame change, as it depends on both. A new
        // frame set halfway from 0 to 100 starts at 50, where the layer is shown, and does not
        // jump.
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

void Layer::addAnimation(const QString &key, const LayerAnimation &animation)
{
    // An animation under a key already in use replaces the old one and starts from now. Finished
    // animations stay in the container until removed or replaced, so the code that reads them
    // compares times.
    mAnimations.insert(key, { animation, mClock.now() });
    mNeedsDisplay = true;
}

void Layer::removeAnimation(const QString &key)
{
    if (mAnimations.remove(key) > 0)
        mNeedsDisplay = true;
}

std::optional<LayerAnimation> Layer::animationForKey(const QString &key) const
{
    const auto found = mAnimations.constFind(key);
    if (found == mAnimations.cend() || mClock.now() - found->start >= found->animation.activeDuration())
        return std::nullopt;
    return found->animation;
}

qreal Layer::modelValue(const QString &keyPath) const
{
    if (keyPath == u"opacity")
        return mOpacity;
    if (keyPath == u"transform.scale")
        return mScale;
    if (keyPath == u"transform.rotation.z")
        return mRotation;
    return 0.0;
}

qreal Layer::presentationValue(const QString &keyPath) const
{
    qreal value = modelValue(keyPath);
    // Animations of the same key path are chained: each gets the value so far as its layer value,
    // and one that has ended leaves it unchanged.
    for (const RunningAnimation &running : mAnimations) {
        if (running.animation.keyPath == keyPath)
            value = running.animation.valueAt(mClock.now() - running.start, value).value_or(value);
    }
    return value;
}

bool Layer::animationsRun() const
{
    return std::any_of(mAnimations.cbegin(), mAnimations.cend(), [this](const RunningAnimation &running) {
        return mClock.now() - running.start < running.animation.activeDuration();
    });
}

void Layer::addSublayer(const std::shared_ptr<Layer> &layer)
{
    // Leaving the former parent first keeps a layer in one list only. Adding a layer again to the
    // same parent moves it to the end, where it is drawn on top.
    layer->removeFromSuperlayer();
    mSublayers.append(layer);
    layer->mSuperlayer = this;
}

void Layer::removeFromSuperlayer()
{
    if (!mSuperlayer)
        return;
    Layer *superlayer = mSuperlayer;
    // Must come before the removal below: the parent's list may hold the last reference, and
    // dropping it destroys this layer, so no member may be touched after that.
    mSuperlayer = nullptr;
    superlayer->mSublayers.removeIf([this](const std::shared_ptr<Layer> &layer) { return layer.get() == this; });
}

bool Layer::treeNeedsDrawing() const
{
    if (mNeedsDisplay || isAnimating() || animationsRun())
        return true;
    return std::any_of(mSublayers.cbegin(), mSublayers.cend(),
                       [](const std::shared_ptr<Layer> &layer) { return layer->treeNeedsDrawing(); });
}

void Layer::drawInContext(GraphicsContext &context)
{
    // Cleared before the test for hidden, so a hidden layer does not keep asking for a pass
    // through this flag, and before drawing, so a mark set meanwhile survives for the next pass.
    mNeedsDisplay = false;
    if (mHidden)
        return;
    const QRectF frame = presentationFrame();
    const QRectF bounds(QPointF(), frame.size());
    context.saveGraphicsState();
    // Holds until the state is restored, so the sublayers' frames are relative to this layer's
    // corner, and its scale and rotation carry over to them.
    context.translate(frame.x(), frame.y());
    const qreal scale = presentationValue(QStringLiteral("transform.scale"));
    const qreal rotation = presentationValue(QStringLiteral("transform.rotation.z"));
    if (scale != 1.0 || rotation != 0.0) {
        // About the centre.
        context.translate(bounds.center().x(), bounds.center().y());
        // The angle is passed on unconverted and so is in radians, unlike the degrees that
        // ImageView takes.
        context.concat(AffineTransform::rotation(rotation));
        context.scale(scale, scale);
        context.translate(-bounds.center().x(), -bounds.center().y());
    }
    // Multiplies into the alpha already in force: a sublayer of opacity 0.5 in a parent of 0.5 is
    // drawn at 0.25.
    context.setAlpha(context.alpha() * presentationValue(QStringLiteral("opacity")));
    if (mShadowOpacity > 0.0) {
        QColor shadow = mShadowColor;
        shadow.setAlphaF(float(shadow.alphaF() * mShadowOpacity));
        context.setShadow(Shadow { mShadowOffset, mShadowRadius, shadow });
    }
    context.setFillColor(mBackgroundColor);
    context.fillPath(BezierPath::withRoundedRect(bounds, mCornerRadius, mCornerRadius));
    // Only the background casts the shadow; left on, it would apply to the contents and sublayers
    // too.
    context.clearShadow();
    if (mContents)
        mContents(context, bounds);
    for (const std::shared_ptr<Layer> &layer : std::as_const(mSublayers))
        layer->drawInContext(context);
    context.restoreGraphicsState();
}

} // namespace platform
