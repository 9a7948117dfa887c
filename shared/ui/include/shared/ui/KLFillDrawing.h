#pragma once

#include <QColor>
#include <QRectF>

// Fills of the current graphics context that the plain views share.
class KLFillDrawing
{
public:
    KLFillDrawing() = delete;

    // Writes the colour into the rect, replacing what was there (alpha too).
    static void replaceRect(const QRectF &rect, const QColor &color);
    // Fills the rect with the colour over what is there.
    static void fillRect(const QRectF &rect, const QColor &color);
};
