#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace geometry {

// The value rounded to single precision and widened again.
//
// The rounding goes through a volatile float: GCC 12 at -O2 drops a pair of
// double → float → double conversions altogether when it vectorises them,
// which would leave the values unrounded.
inline qreal roundedToSinglePrecision(qreal value)
{
    volatile float rounded = static_cast<float>(value);
    return rounded;
}

// The largest single-precision value not above the value, widened again
// (the largest finite one for finite values beyond single precision).
inline qreal singlePrecisionAtMost(qreal value)
{
    volatile float rounded = static_cast<float>(value);
    if (rounded > value)
        rounded = std::nextafter(float(rounded), -std::numeric_limits<float>::infinity());
    return rounded;
}

} // namespace geometry
