/*
 * Shows a magnified part of a desktop image around a point, with a crosshair over the middle and a
 * faint border. Both setters trigger a repaint.
 */
#include "helper/recording/KLMagnifierView.h"

#include <QPainter>

KLMagnifierView::KLMagnifierView(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
}

void KLMagnifierView::setDesktopImage(const QImage &image)
{
    mDesktop = image;
    update();
}

void KLMagnifierView::setMagnifiedPoint(const QPointF &point)
{
    mPoint = point;
    update();
}

QRectF KLMagnifierView::sourceRect() const
{
    // A source smaller than the widget by kZoom, stretched over the whole widget, gives the
    // magnification.
    QRectF source(QPointF(), QSizeF(size()) / kZoom);
    source.moveCenter(mPoint);
    return source;
}

void KLMagnifierView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Black remains visible where the source reaches past the image's edge.
    painter.fillRect(rect(), Qt::black);
    if (!mDesktop.isNull())
        painter.drawImage(QRectF(rect()), mDesktop, sourceRect());
    painter.setPen(QColor(255, 255, 255, 160));
    const QPointF centre = QRectF(rect()).center();
    painter.drawLine(QPointF(centre.x(), 0), QPointF(centre.x(), height()));
    painter.drawLine(QPointF(0, centre.y()), QPointF(width(), centre.y()));
    painter.setPen(QColor(255, 255, 255, 26));
    // The half-pixel inset keeps the one-pixel line inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
