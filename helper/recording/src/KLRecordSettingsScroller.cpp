/*
 * Paints a vertical scroll bar by hand: an optional background colour first, then a translucent
 * white slider that grows more opaque while it is held down.
 */
#include "helper/recording/KLRecordSettingsScroller.h"

#include <QPainter>
#include <QStyleOptionSlider>

KLRecordSettingsScroller::KLRecordSettingsScroller(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
}

void KLRecordSettingsScroller::setScrollerColor(const QColor &color)
{
    mScrollerColor = color;
    update();
}

void KLRecordSettingsScroller::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (mScrollerColor.isValid())
        painter.fillRect(rect(), mScrollerColor);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style supplies the slider's rectangle, so the drawing stays over the area that the
    // inherited mouse handling grabs.
    const QRect knob = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, isSliderDown() ? 0.55 : 0.35));
    painter.drawRoundedRect(QRectF(knob).adjusted(2, 1, -2, -1), 3, 3);
}
