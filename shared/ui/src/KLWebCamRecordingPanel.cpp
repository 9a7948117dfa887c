/*
 * Shows and hides a rounded, tinted panel by fading an opacity effect. The widget becomes visible
 * before it fades in and is hidden once a fade out has finished.
 */
#include "shared/ui/KLWebCamRecordingPanel.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

KLWebCamRecordingPanel::KLWebCamRecordingPanel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    mOpacity = new QGraphicsOpacityEffect(this);
    mOpacity->setOpacity(0);
    setGraphicsEffect(mOpacity);
    mFade = new QPropertyAnimation(mOpacity, "opacity", this);
    mFade->setDuration(kFadeMilliseconds);
    connect(mFade, &QPropertyAnimation::finished, this, [this] {
        // This runs at the end of a fade in as well, so the wanted state decides.
        if (!mShown)
            setVisible(false);
    });
    setVisible(false);
}

void KLWebCamRecordingPanel::setTintColor(const QColor &color)
{
    mTintColor = color;
    update();
}

void KLWebCamRecordingPanel::show(bool shown)
{
    // The call can be skipped only if the state is settled: the same request, no fade under way
    // and a visibility that agrees.
    if (shown == mShown && mFade->state() != QAbstractAnimation::Running && isVisible() == shown)
        return;
    mShown = shown;
    if (shown)
        setVisible(true);
    fadeTo(shown ? 1.0 : 0.0);
}

double KLWebCamRecordingPanel::opacity() const
{
    return mOpacity->opacity();
}

void KLWebCamRecordingPanel::fadeTo(double opacity)
{
    mFade->stop();
    // Starting at the present opacity avoids a jump when a fade is turned round midway, at 0.4 for
    // example.
    mFade->setStartValue(mOpacity->opacity());
    mFade->setEndValue(opacity);
    mFade->start();
}

void KLWebCamRecordingPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(path, mTintColor);
}

void KLWebCamRecordingPanel::enterEvent(QEnterEvent *)
{
    mHover = true;
    if (isVisible())
        fadeTo(1.0);
}

void KLWebCamRecordingPanel::leaveEvent(QEvent *)
{
    mHover = false;
}
