/*
 * Fades a window in or out by animating its opacity. The step size and the time per step set only
 * the duration; the opacity itself runs smoothly between both ends.
 */
#include "shared/ui/KLWindowFadeUtility.h"

#include <QPropertyAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

QPropertyAnimation *animateOpacity(QWidget *window, double from, double to, double step, double interval)
{
    // Going from 0 to 1 by 0.3 takes 4 steps, which at 0.05 seconds each last 200 ms.
    const double steps = step > 0 ? std::ceil(std::abs(to - from) / step) : 0;
    auto *animation = new QPropertyAnimation(window, "windowOpacity", window);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(int(std::max(0.0, steps * interval * 1000)));
    // The animation deletes itself once it stops, so callers must not hold on to the returned
    // pointer beyond that.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

} // namespace

QPropertyAnimation *KLWindowFadeUtility::fadeInWindow(QWidget *window, double minimum, double maximum, double increment,
                                                      double interval)
{
    window->setWindowOpacity(minimum);
    window->show();
    window->raise();
    return animateOpacity(window, minimum, maximum, increment, interval);
}

QPropertyAnimation *KLWindowFadeUtility::fadeOutWindow(QWidget *window, double maximum, double decrement, double interval)
{
    window->setWindowOpacity(maximum);
    QPropertyAnimation *animation = animateOpacity(window, maximum, 0.0, decrement, interval);
    QObject::connect(animation, &QAbstractAnimation::finished, window, &QWidget::close);
    return animation;
}
