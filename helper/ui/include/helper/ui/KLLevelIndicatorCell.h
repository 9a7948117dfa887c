#pragma once

#include <QColor>
#include <QRectF>

// A level meter of 1-point bars 3 points apart over the frame's whole height:
// every bar in the inactive colour, and the bars below the level's share of
// the width in the active colour. The bars start at the drawing's origin,
// not at the frame's.
class KLLevelIndicatorCell
{
public:
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 1.0;
    QColor inActiveColor;
    QColor activeColor;

    // Into the current graphics context.
    void drawWithFrame(const QRectF &frame) const;
};
