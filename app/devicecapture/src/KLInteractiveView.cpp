/*
 * Paints a rounded area in one colour and hands left-button presses, drags and releases to a
 * delegate, in the view's own coordinates. Without a delegate the mouse events are swallowed all
 * the same, since accepting them keeps them from the parent widget.
 */
#include "app/devicecapture/KLInteractiveView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

KLInteractiveView::KLInteractiveView(QWidget *parent) : platform::View(parent)
{
}

void KLInteractiveView::setBackgroundColor(const QColor &color)
{
    mBackground = color;
    update();
}

void KLInteractiveView::setCornerRadius(double radius)
{
    mCornerRadius = radius;
    update();
}

void KLInteractiveView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), mCornerRadius, mCornerRadius);
    painter.fillPath(path, mBackground);
}

void KLInteractiveView::mousePressEvent(QMouseEvent *event)
{
    if (mDelegate && event->button() == Qt::LeftButton)
        mDelegate->mouseDownInsideView(event->position());
    event->accept();
}

void KLInteractiveView::mouseMoveEvent(QMouseEvent *event)
{
    // A move event reports no single button in button(), so the held ones are tested with
    // buttons().
    if (mDelegate && (event->buttons() & Qt::LeftButton))
        mDelegate->mouseDraggedInsideView(event->position());
    event->accept();
}

void KLInteractiveView::mouseReleaseEvent(QMouseEvent *event)
{
    if (mDelegate && event->button() == Qt::LeftButton)
        mDelegate->mouseUpInsideView(event->position());
    event->accept();
}
