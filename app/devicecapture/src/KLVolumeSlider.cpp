/*
 * Draws a horizontal slider and maps its value, 0 to 1, to and from positions along the track. A
 * press on the knob or the track starts tracking, and moves and the release then update the value.
 * Changes made by the user go through changeByUser(), which reports the clamped value to mAction
 * when one is set.
 */
#include "app/devicecapture/KLVolumeSlider.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

KLVolumeSlider::KLVolumeSlider(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Volume"));
}

// Does not call mAction, so a value set by code is not reported as a change by the user.
void KLVolumeSlider::setDoubleValue(double value)
{
    mValue = std::clamp(value, 0.0, 1.0);
    update();
}

void KLVolumeSlider::setColorValue(const QColor &color)
{
    mColor = color;
    update();
}

QPointF KLVolumeSlider::trackStart(const QRectF &)
{
    return { kTrackInset, kTrackY };
}

QPointF KLVolumeSlider::trackEnd(const QRectF &bounds)
{
    return { bounds.left() + bounds.width() - kTrackInset, kTrackY };
}

QPointF KLVolumeSlider::knobCentre(const QRectF &bounds, double value)
{
    return (1 - value) * trackStart(bounds) + value * trackEnd(bounds);
}

double KLVolumeSlider::valueForPoint(const QRectF &bounds, const QPointF &point)
{
    const QPointF p1 = trackStart(bounds);
    const QPointF p2 = trackEnd(bounds);
    const QPointF d = p2 - p1;
    const double lengthSquared = QPointF::dotProduct(d, d);
    if (lengthSquared <= 0)
        return 0;
    // Projects the point onto the track, so vertical distance has no effect. The result is not
    // clamped: points past the ends give values below 0 or above 1.
    return QPointF::dotProduct(point - p1, d) / lengthSquared;
}

bool KLVolumeSlider::isOnTrack(const QRectF &bounds, const QPointF &point)
{
    const QPointF p1 = trackStart(bounds);
    const QPointF d = trackEnd(bounds) - p1;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0)
        return QLineF(p1, point).length() <= kTrackHitDistance;
    const QPointF v = point - p1;
    // The cross product divided by the length is the distance to the endless line through the
    // track, so a point beyond either end can count too.
    return std::abs(d.x() * v.y() - d.y() * v.x()) / length <= kTrackHitDistance;
}

bool KLVolumeSlider::isOnKnob(const QRectF &bounds, double value, const QPointF &point)
{
    return QLineF(knobCentre(bounds, value), point).length() <= kKnobRadius;
}

void KLVolumeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.setPen(QPen(mColor, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(trackStart(bounds), trackEnd(bounds));
    painter.setPen(QPen(mColor, 1));
    painter.setBrush(mColor);
    painter.drawEllipse(knobCentre(bounds, mValue), kKnobRadius, kKnobRadius);
}

void KLVolumeSlider::mousePressEvent(QMouseEvent *event)
{
    const QRectF bounds = rect();
    const QPointF point = event->position();
    if (!isOnKnob(bounds, mValue, point)) {
        if (!isOnTrack(bounds, point))
            return;
        changeByUser(valueForPoint(bounds, point));
    }
    mTracking = true;
    // Keeps the knob from jumping when grabbed off centre: with the value at 0.5 and a press at
    // 0.52 the offset is 0.02, so a move to 0.62 gives 0.6. After a press on the track the offset
    // is 0, unless the value was clamped.
    mGrabOffset = valueForPoint(bounds, point) - mValue;
}

void KLVolumeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (mTracking)
        changeByUser(valueForPoint(rect(), event->position()) - mGrabOffset);
}

void KLVolumeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!mTracking)
        return;
    changeByUser(valueForPoint(rect(), event->position()) - mGrabOffset);
    mTracking = false;
}

void KLVolumeSlider::changeByUser(double value)
{
    setDoubleValue(value);
    if (mAction)
        mAction(mValue);
}
