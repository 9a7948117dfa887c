#include "shared/movie/KLMilliseconds.h"

#include <cmath>
#include <limits>

qint64 KLMilliseconds(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    const double milliseconds = seconds * 1000.0;
    // 2^63 is the first double beyond the range; the lowest value is exact.
    constexpr double kBeyond = 9223372036854775808.0;
    if (milliseconds >= kBeyond)
        return std::numeric_limits<qint64>::max();
    if (milliseconds <= -kBeyond)
        return std::numeric_limits<qint64>::min();
    return std::llround(milliseconds);
}
