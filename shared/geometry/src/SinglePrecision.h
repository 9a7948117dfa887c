#pragma once

#include <QtGlobal>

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

} // namespace geometry
