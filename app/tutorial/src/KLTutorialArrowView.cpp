/*
 * Strokes one path in yellow on a transparent widget that lets mouse events through to what lies
 * beneath.
 */
#include "app/tutorial/KLTutorialArrowView.h"

#include <QPainter>

KLTutorialArrowView::KLTutorialArrowView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void KLTutorialArrowView::setArrowPath(const QPainterPath &path)
{
    mArrowPath = path;
    update();
}

void KLTutorialArrowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The line reaches 1 to either side of the path, so a path right on the widget's edge would
    // lose half its width.
    painter.strokePath(mArrowPath, QPen(QColor(255, 204, 0), 2));
}
