/*
 * Paints a disabled button by covering the normal painting with a dark rounded backdrop and
 * drawing the label again on top, since the fill hides the first one.
 */
#include "app/inspectors/KLStampPopUPButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>
#include <QStylePainter>

void KLStampPopUPButton::paintEvent(QPaintEvent *event)
{
    KLPopUpButton::paintEvent(event);
    if (isEnabled())
        return;
    QStylePainter painter(this);
    QPainterPath backdrop;
    backdrop.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.setClipPath(backdrop);
    // This is 29.88, rounded to 30.
    const int grey = qRound(0.1171875 * 255);
    painter.fillRect(rect(), QColor(grey, grey, grey));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
