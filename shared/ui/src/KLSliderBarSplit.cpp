#include "shared/ui/KLSliderBarSplit.h"

#include <algorithm>
#include <cmath>

double KLSliderBarSplit::fraction(double minimum, double maximum, double value)
{
    const double range = maximum - minimum;
    if (!(range > 0.0))
        return 0.0;
    const double done = (double(float(value)) - minimum) / range;
    if (!std::isfinite(done))
        return 0.0;
    return std::clamp(done, 0.0, 1.0);
}

KLSliderBarSplit KLSliderBarSplit::split(const QRectF &bar, double minimum, double maximum, double value)
{
    const double m = fraction(minimum, maximum, value) * bar.width();
    return KLSliderBarSplit { QRectF(bar.x(), bar.y(), m, bar.height()),
                              QRectF(bar.x() + m, bar.y(), bar.width() - m, bar.height()) };
}
