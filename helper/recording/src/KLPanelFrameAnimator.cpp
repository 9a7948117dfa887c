/*
 * Moves windows and self-drawn panels to a new frame, at once or by an animation whose length
 * follows the distance. Both setFrame methods first call takeOver, which ends a running change of
 * the same panel and hands its waiting callbacks to the new one. The callbacks run in the order
 * they were given when the last change arrives. The map mChanges, keyed by the panel's address,
 * holds the changes under way.
 */
#include "helper/recording/KLPanelFrameAnimator.h"

#include <QPropertyAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>

KLPanelFrameAnimator::~KLPanelFrameAnimator()
{
    // The finished handlers capture this, so no animation may outlive the animator. Callbacks
    // still waiting are dropped.
    for (auto &[panel, change] : mChanges)
        delete change.animation.data();
}

// The edge that moves furthest sets the time. From (0, 0, 100 x 100) to (30, 0, 200 x 100) the
// left edge moves 30 but the right one 130, so travel is 130.
int KLPanelFrameAnimator::durationMilliseconds(const QRectF &from, const QRectF &to)
{
    const qreal travel = std::max({ std::abs(to.left() - from.left()), std::abs(to.top() - from.top()),
                                    std::abs(to.right() - from.right()), std::abs(to.bottom() - from.bottom()) });
    return int(std::lround(kStepSeconds * 1000 * travel / kStepPoints));
}

void KLPanelFrameAnimator::setFrame(QWidget &window, const QRect &frame, bool animate, std::function<void()> done)
{
    std::vector<std::function<void()>> following = takeOver(&window);
    if (done)
        following.push_back(std::move(done));
    const int duration = durationMilliseconds(window.geometry(), frame);
    // A hidden window has nobody to watch it move, and a duration rounded to 0 has nothing to
    // animate.
    if (!animate || !window.isVisible() || duration == 0) {
        window.setGeometry(frame);
        start(&window, nullptr, std::move(following));
        return;
    }
    // The window is the parent, so the animation is deleted along with it.
    auto *animation = new QPropertyAnimation(&window, "geometry", &window);
    animation->setDuration(duration);
    animation->setStartValue(window.geometry());
    animation->setEndValue(frame);
    start(&window, animation, std::move(following));
}

void KLPanelFrameAnimator::setFrame(const void *panel, const QRectF &from, const QRectF &to, bool animate,
                                    std::function<void(const QRectF &)> apply)
{
    std::vector<std::function<void()>> following = takeOver(panel);
    const int duration = durationMilliseconds(from, to);
    if (!animate || duration == 0) {
        apply(to);
        start(panel, nullptr, std::move(following));
        return;
    }
    // This one has no parent: finish, takeOver or the destructor deletes it. Whatever apply refers
    // to must last until then.
    auto *animation = new QVariantAnimation;
    animation->setDuration(duration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                     [apply = std::move(apply)](const QVariant &frame) { apply(frame.toRectF()); });
    start(panel, animation, std::move(following));
}

// During an animation this is the target, not the current geometry, so callers can work from where
// the window will end up.
QRect KLPanelFrameAnimator::frameHeadingFor(const QWidget &window) const
{
    if (const QVariantAnimation *running = animation(&window))
        return running->endValue().toRect();
    return window.geometry();
}

QVariantAnimation *KLPanelFrameAnimator::animation(const void *panel) const
{
    const auto found = mChanges.find(panel);
    return found == mChanges.end() ? nullptr : found->second.animation.data();
}

std::vector<std::function<void()>> KLPanelFrameAnimator::takeOver(const void *panel)
{
    const auto found = mChanges.find(panel);
    if (found == mChanges.end())
        return {};
    std::vector<std::function<void()>> following = std::move(found->second.done);
    // Deleting a running animation does not emit finished, so the old callbacks cannot run early;
    // the panel stays where it had got to.
    delete found->second.animation.data();
    mChanges.erase(found);
    return following;
}

void KLPanelFrameAnimator::start(const void *panel, QVariantAnimation *animation, std::vector<std::function<void()>> following)
{
    if (!animation) {
        for (const std::function<void()> &each : following)
            each();
        return;
    }
    mChanges[panel] = { animation, std::move(following) };
    QObject::connect(animation, &QAbstractAnimation::finished, animation, [this, panel] { finish(panel); });
    animation->start();
}

void KLPanelFrameAnimator::finish(const void *panel)
{
    const auto found = mChanges.find(panel);
    if (found == mChanges.end())
        return;
    // Callbacks may call setFrame and change the map, so they are moved out and the entry is
    // erased before the first one runs.
    const std::vector<std::function<void()>> following = std::move(found->second.done);
    // The animation is still emitting finished here, so it must not be deleted directly.
    found->second.animation->deleteLater();
    mChanges.erase(found);
    for (const std::function<void()> &each : following)
        each();
}
