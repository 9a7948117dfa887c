/*
 * Stands in for a part by painting a lightened window colour, a grey outline and the part's name
 * in the centre.
 */
#include "app/mainwindow/KLContentPlaceholder.h"

#include "shared/values/KLValue.h"

#include <QPaintEvent>
#include <QPainter>

KLContentPlaceholder::KLContentPlaceholder(const QString &partName, QWidget *parent)
    : QWidget(parent), mPartName(partName)
{
    setObjectName(partName);
}

void KLContentPlaceholder::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), KLValue::appWindowColor().lighter(130));
    painter.setPen(QColor(170, 170, 170));
    // One pixel less each way, as the outline would otherwise fall beyond the right and bottom
    // edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter, mPartName);
}
