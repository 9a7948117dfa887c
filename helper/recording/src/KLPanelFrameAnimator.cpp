#include "helper/recording/KLPanelFrameAnimator.h"

#include <QPropertyAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

KLPanelFrameAnimator::~KLPanelFrameAnimator()
{
    for (auto &[window, change] : mChanges)
        delete change.animation.data();
}

int KLPanelFrameAnimator::durationMilliseconds(const QRect &from, const QRect &to)
{
    const int travel = std::max({ std::abs(to.left() - from.left()), std::abs(to.top() - from.top()),
                                  std::abs(to.right() - from.right()), std::abs(to.bottom() - from.bottom()) });
    return int(std::lround(kStepSeconds * 1000 * travel / kStepPoints));
}

void KLPanelFrameAnimator::setFrame(QWidget &window, const QRect &frame, bool animate, std::function<void()> done)
{
    std::vector<std::function<void()>> following = takeOver(window);
    if (done)
        following.push_back(std::move(done));
    const int duration = durationMilliseconds(window.geometry(), frame);
    if (!animate || !window.isVisible() || duration == 0) {
        window.setGeometry(frame);
        for (const std::function<void()> &each : following)
            each();
        return;
    }
    auto *animation = new QPropertyAnimation(&window, "geometry", &window);
    animation->setDuration(duration);
    animation->setStartValue(window.geometry());
    animation->setEndValue(frame);
    mChanges[&window] = { animation, std::move(following) };
    QObject::connect(animation, &QAbstractAnimation::finished, animation, [this, target = &window] { finish(target); });
    animation->start();
}

QRect KLPanelFrameAnimator::frameHeadingFor(const QWidget &window) const
{
    if (const QPropertyAnimation *running = animation(window))
        return running->endValue().toRect();
    return window.geometry();
}

QPropertyAnimation *KLPanelFrameAnimator::animation(const QWidget &window) const
{
    const auto found = mChanges.find(&window);
    return found == mChanges.end() ? nullptr : found->second.animation.data();
}

std::vector<std::function<void()>> KLPanelFrameAnimator::takeOver(const QWidget &window)
{
    const auto found = mChanges.find(&window);
    if (found == mChanges.end())
        return {};
    std::vector<std::function<void()>> following = std::move(found->second.done);
    delete found->second.animation.data();
    mChanges.erase(found);
    return following;
}

void KLPanelFrameAnimator::finish(const QWidget *window)
{
    const auto found = mChanges.find(window);
    if (found == mChanges.end())
        return;
    const std::vector<std::function<void()>> following = std::move(found->second.done);
    found->second.animation->deleteLater();
    mChanges.erase(found);
    for (const std::function<void()> &each : following)
        each();
}
