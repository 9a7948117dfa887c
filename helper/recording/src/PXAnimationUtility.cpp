/*
 * Builds repeating layer animations for scale, opacity and rotation, and adds each to the layer
 * under a key of its own. The matching remove method uses the same key, so one effect can be
 * stopped while the others run. Nothing is stored here; the layer passed in holds the animations.
 */
#include "helper/recording/PXAnimationUtility.h"

#include "platform/ui/Layer.h"

namespace {

using platform::LayerAnimation;

constexpr double kFadeTarget = 0.5;
// Radians, about minus pi: one cycle is half a turn, so a full turn takes two.
constexpr double kSpinPerCycle = -3.1415927;

} // namespace

void PXAnimationUtility::pulse(platform::Layer &view, float toSize, float duration, int repeatCount)
{
    LayerAnimation animation;
    animation.keyPath = QStringLiteral("transform.scale");
    animation.toValue = toSize;
    animation.duration = duration;
    animation.timing = LayerAnimation::Timing::EaseIn;
    // Runs back from toSize after each run, so the scale does not jump between repetitions.
    animation.autoreverses = true;
    animation.repeatCount = repeatCount;
    view.addAnimation(QString::fromLatin1(kPulseKey), animation);
}

void PXAnimationUtility::fade(platform::Layer &view, float, float duration, int repeatCount)
{
    LayerAnimation animation;
    animation.keyPath = QStringLiteral("opacity");
    animation.toValue = kFadeTarget;
    animation.duration = duration;
    animation.timing = LayerAnimation::Timing::EaseInEaseOut;
    animation.autoreverses = true;
    animation.repeatCount = repeatCount;
    view.addAnimation(QString::fromLatin1(kFadeKey), animation);
}

void PXAnimationUtility::runSpinAnimationOnView(platform::Layer &view, double duration, float, float repeat)
{
    LayerAnimation animation;
    animation.keyPath = QStringLiteral("transform.rotation.z");
    animation.fromValue = 0.0;
    animation.toValue = kSpinPerCycle;
    animation.duration = duration;
    // Each repetition continues from the angle the last one reached: 0 to -pi, then -pi to -2 pi.
    // Without this the layer would snap back to 0 after every half turn.
    animation.cumulative = true;
    animation.repeatCount = repeat;
    view.addAnimation(QString::fromLatin1(kSpinKey), animation);
}

void PXAnimationUtility::removePulseAnimationForView(platform::Layer &view)
{
    view.removeAnimation(QString::fromLatin1(kPulseKey));
}

void PXAnimationUtility::removeFadeAnimationForView(platform::Layer &view)
{
    view.removeAnimation(QString::fromLatin1(kFadeKey));
}

void PXAnimationUtility::removeSpinAnimationForView(platform::Layer &view)
{
    view.removeAnimation(QString::fromLatin1(kSpinKey));
}
