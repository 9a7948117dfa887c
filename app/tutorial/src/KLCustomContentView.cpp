/*
 * Fills the widget with one colour except for a list of holes, and paints nothing while the colour
 * is invalid.
 */
#include "app/tutorial/KLCustomContentView.h"

#include <QPainter>

KLCustomContentView::KLCustomContentView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void KLCustomContentView::paintEvent(QPaintEvent *)
{
    if (!mBgColor.isValid())
        return;
    QPainterPath dimmed;
    // A point in one hole lies inside two shapes, an even count, and stays clear; where two holes
    // overlap it is dimmed again.
    dimmed.setFillRule(Qt::OddEvenFill);
    dimmed.addRect(rect());
    for (const QPainterPath &hole : mHoles)
        dimmed.addPath(hole);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(dimmed, mBgColor);
}
