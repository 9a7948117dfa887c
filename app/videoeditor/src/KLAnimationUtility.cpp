/*
 * Slides a widget between two rectangles in steps paced by a frame rate, returning only when the
 * move is over. A local event loop runs meanwhile, so other events can be handled before it
 * returns.
 */
#include "app/videoeditor/KLAnimationUtility.h"

#include <QEventLoop>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

void KLAnimationUtility::moveView(QWidget *view, const QRect &from, const QRect &to, double duration, double frameRate)
{
    if (!view)
        return;
    const float rate = float(frameRate);
    const int stepMs = rate > 0.0f ? int(std::lround(1000.0 / rate)) : 0;
    QVariantAnimation animation;
    animation.setStartValue(from);
    animation.setEndValue(to);
    animation.setDuration(std::max(0, int(std::lround(duration * 1000.0))));
    animation.setEasingCurve(QEasingCurve::Linear);
    // Starting one step back lets a change at 0 ms through: at 30 frames a second the step is 33
    // ms, and 0 - (-33) is not below 33.
    int lastStep = -stepMs;
    QObject::connect(&animation, &QVariantAnimation::valueChanged, view, [&](const QVariant &value) {
        const int now = animation.currentTime();
        if (now - lastStep < stepMs && now < animation.duration())
            return;
        lastStep = now;
        view->setGeometry(value.toRect());
    });
    QEventLoop loop;
    QObject::connect(&animation, &QVariantAnimation::finished, &loop, &QEventLoop::quit);
    view->setGeometry(from);
    animation.start();
    // A zero duration ends inside start(); its quit() would precede exec(), which would then wait
    // for ever.
    if (animation.state() == QAbstractAnimation::Running)
        loop.exec();
    view->setGeometry(to);
}
