#pragma once

#include <QRectF>

// A bar split where its value lies between a minimum and a maximum: the part
// left of the split is done (filled, completed), the part right of it
// remains. The fraction is read at single precision. An empty range, or a
// value outside it, splits the bar at its nearer end.
struct KLSliderBarSplit
{
    QRectF filled;
    QRectF remaining;

    static KLSliderBarSplit split(const QRectF &bar, double minimum, double maximum, double value);
    // The done fraction, 0 … 1.
    static double fraction(double minimum, double maximum, double value);

    bool operator==(const KLSliderBarSplit &) const = default;
};
