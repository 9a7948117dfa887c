/*
 * Covers its parent with a rounded, coloured sheet that follows the parent's size and keeps mouse
 * events from reaching it.
 */
#include "app/tutorial/KLDimmingView.h"

#include <QEvent>
#include <QPainter>

KLDimmingView::KLDimmingView(const QColor &colour, double cornerRadius, QWidget *parent)
    : QWidget(parent), mColour(colour), mCornerRadius(cornerRadius)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoMousePropagation);
    setGeometry(parent->rect());
    // The parent is dereferenced here and must not be null. Its own resize events are the cue to
    // follow, as a child without a layout is not resized along.
    parent->installEventFilter(this);
}

bool KLDimmingView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void KLDimmingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mColour);
    painter.drawRoundedRect(QRectF(rect()), mCornerRadius, mCornerRadius);
}
