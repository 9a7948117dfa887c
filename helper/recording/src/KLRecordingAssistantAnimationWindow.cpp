/*
 * Adds a line of text to the count-down window and lets it be centred on a point and shrunk away.
 * setMessage comes before centreOn, because it may widen the window and centring uses the current
 * size. shrinkInto comes last, as it lifts the size limits and does not restore them.
 */
#include "helper/recording/KLRecordingAssistantAnimationWindow.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPropertyAnimation>

KLRecordingAssistantAnimationWindow::KLRecordingAssistantAnimationWindow(std::function<void()> cancelHandler)
    : KLCountDownWindow(platform::Display {}, std::move(cancelHandler))
{
}

QFont KLRecordingAssistantAnimationWindow::messageFont() const
{
    QFont font = this->font();
    font.setPixelSize(kMessageFontSize);
    return font;
}

void KLRecordingAssistantAnimationWindow::setMessage(const QString &message)
{
    mMessage = message;
    const int textWidth = QFontMetrics(messageFont()).horizontalAdvance(message);
    // The window grows for a long text but is not narrowed for a short one.
    if (textWidth > width())
        setFixedWidth(textWidth + kMessageMargin);
    update();
}

// The figures as every count-down shows them, the message in white along the bottom.
void KLRecordingAssistantAnimationWindow::paintEvent(QPaintEvent *event)
{
    KLCountDownWindow::paintEvent(event);
    if (mMessage.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(messageFont());
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(0, 0, 0, -8), Qt::AlignHCenter | Qt::AlignBottom, mMessage);
}

void KLRecordingAssistantAnimationWindow::centreOn(const QPointF &centre)
{
    // Half the size is taken in floating point and rounded once: a width of 301 centred on 1000
    // gives 849.5, hence 850.
    move(qRound(centre.x() - width() / 2.0), qRound(centre.y() - height() / 2.0));
}

void KLRecordingAssistantAnimationWindow::shrinkInto(const QRect &target)
{
    // A fixed size is a minimum and a maximum at once. Unless both are lifted, the geometry would
    // be held to the old size and the animation could not shrink it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto *animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(kShrinkMs);
    animation->setStartValue(geometry());
    // Ends as a single pixel at the target's centre.
    animation->setEndValue(QRect(target.center(), QSize(1, 1)));
    animation->setEasingCurve(QEasingCurve::InQuad);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
