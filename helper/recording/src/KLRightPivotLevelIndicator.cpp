/*
 * Draws a level cell, mirrored when pivots is set, and asks for a repaint only when the capped
 * value changes.
 */
#include "helper/recording/KLRightPivotLevelIndicator.h"

#include "platform/graphics/GraphicsContext.h"

#include <QPainter>

#include <algorithm>

KLRightPivotLevelIndicator::KLRightPivotLevelIndicator(bool pivots, QWidget *parent)
    : QWidget(parent), mPivots(pivots)
{
    mCell.activeColor = QColor::fromRgbF(103 / 255.0, 103 / 255.0, 103 / 255.0);
    mCell.inActiveColor = QColor::fromRgbF(68 / 255.0, 68 / 255.0, 69 / 255.0);
    setFixedHeight(10);
}

void KLRightPivotLevelIndicator::setDoubleValue(double value)
{
    const double capped = std::clamp(value, mCell.minimum, mCell.maximum);
    if (capped == mCell.value)
        return;
    mCell.value = capped;
    update();
}

void KLRightPivotLevelIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (mPivots) {
        // Maps x to width minus x: at a width of 100, 30 lands on 70.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    platform::GraphicsContext context(painter, QSizeF(size()));
    // drawWithFrame is given no painter, so the context is made current around the call and popped
    // before it is destroyed.
    platform::GraphicsContext::push(&context);
    mCell.drawWithFrame(QRectF(QPointF(0, 0), QSizeF(size())));
    platform::GraphicsContext::pop();
}
