#include "helper/recording/KLRecordingAssistantAnimationWindow.h"

#include <QPropertyAnimation>

KLRecordingAssistantAnimationWindow::KLRecordingAssistantAnimationWindow(std::function<void()> cancelHandler)
    : KLCountDownWindow(platform::Display {}, std::move(cancelHandler))
{
}

void KLRecordingAssistantAnimationWindow::centreOn(const QPointF &centre)
{
    move(qRound(centre.x() - width() / 2.0), qRound(centre.y() - height() / 2.0));
}

void KLRecordingAssistantAnimationWindow::shrinkInto(const QRect &target)
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto *animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(kShrinkMs);
    animation->setStartValue(geometry());
    animation->setEndValue(QRect(target.center(), QSize(1, 1)));
    animation->setEasingCurve(QEasingCurve::InQuad);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
