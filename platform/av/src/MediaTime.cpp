#include "platform/av/MediaTime.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// The products of two 64-bit numbers are exact in 128 bits.
__extension__ typedef __int128 Wide;

constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
constexpr qint64 kSmallest = std::numeric_limits<qint64>::min();

qint64 saturated(Wide value)
{
    if (value > kLargest)
        return kLargest;
    if (value < kSmallest)
        return kSmallest;
    return qint64(value);
}

// numerator / denominator (denominator > 0), rounded to the nearest whole
// number, halves away from zero.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    const Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    const Wide twiceRemainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    if (twiceRemainder < denominator)
        return quotient;
    return numerator < 0 ? quotient - 1 : quotient + 1;
}

} // namespace

MediaTime MediaTime::fromSeconds(double seconds, qint32 timescale)
{
    const MediaTime scale(0, timescale);
    if (std::isnan(seconds))
        return scale;
    const double units = std::round(seconds * double(scale.mTimescale));
    // 2^63 is the first double beyond the range; every double below it converts.
    if (units >= 0x1p63)
        return MediaTime(kLargest, scale.mTimescale);
    if (units < -0x1p63)
        return MediaTime(kSmallest, scale.mTimescale);
    return MediaTime(qint64(units), scale.mTimescale);
}

double MediaTime::seconds() const
{
    return double(mValue) / double(mTimescale);
}

MediaTime MediaTime::convertedTo(qint32 timescale) const
{
    const MediaTime target(0, timescale);
    if (target.mTimescale == mTimescale)
        return *this;
    const Wide scaled = Wide(mValue) * target.mTimescale;
    return MediaTime(saturated(roundedQuotient(scaled, mTimescale)), target.mTimescale);
}

std::strong_ordering operator<=>(const MediaTime &a, const MediaTime &b)
{
    return Wide(a.mValue) * b.mTimescale <=> Wide(b.mValue) * a.mTimescale;
}

} // namespace platform
