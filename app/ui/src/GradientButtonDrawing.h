#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Gradient.h"

#include <QColor>
#include <QList>
#include <QRectF>

// The drawing the gradient buttons share: a linear gradient through the
// stops at the angle (degrees) over the bounds, clipped to the bounds rounded
// by the radius, then the title in the bounds moved down by titleOffset.
struct GradientButtonDrawing
{
    QList<platform::GradientStop> stops;
    qreal cornerRadius = 0;
    qreal angle = 0;
    qreal titleOffset = 0;

    void draw(const QRectF &bounds, const platform::AttributedString &title) const;
};
