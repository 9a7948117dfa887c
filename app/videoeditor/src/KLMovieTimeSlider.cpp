/*
 * Draws a flat horizontal time slider whose filled part, remaining part and round knob are derived
 * from one track rectangle, worked out afresh at each paint from the slider's value and size.
 */
#include "app/videoeditor/KLMovieTimeSlider.h"

#include "shared/values/KLValue.h"

#include <QPainter>

KLMovieTimeSlider::KLMovieTimeSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("timeSlider"));
    setFixedHeight(16);
    setFocusPolicy(Qt::NoFocus);
}

QRectF KLMovieTimeSlider::trackRect() const
{
    // Stops one knob thickness short of the right edge, because the knob starts where the fill
    // ends and must still fit at the maximum value.
    return QRectF(0, height() / 2.0 - 2, width() - knobThickness(), 4);
}

QRectF KLMovieTimeSlider::completionRect() const
{
    const QRectF track = trackRect();
    const double span = maximum() - minimum();
    // An empty range gives 0 instead of a division by zero. With a range of 0 to 200 and value 50,
    // a quarter is filled.
    const double done = span > 0 ? (value() - minimum()) / span : 0.0;
    return QRectF(track.topLeft(), QSizeF(done * track.width(), track.height()));
}

QRectF KLMovieTimeSlider::remainingRect() const
{
    const QRectF track = trackRect();
    const qreal done = completionRect().width();
    return QRectF(track.x() + done, track.y(), track.width() - done + knobThickness(), track.height());
}

void KLMovieTimeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(remainingRect(), KLValue::sliderRemainingColor());
    painter.fillRect(completionRect(), KLValue::sliderFillColor());
    const qreal knob = knobThickness();
    const QRectF knobRect(completionRect().right(), (height() - knob) / 2.0, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    painter.drawEllipse(knobRect.adjusted(3, 3, -3, -3));
}
