/*
 * Does exact arithmetic on times held as a whole number of units and a time scale (units per
 * second). Operations bring both times to a common scale, compute in 128 bits and clamp the result
 * to 64 bits on the way back. Only times from seconds, and ratios too large for 128 bits, go
 * through floating point.
 */
#include "platform/av/MediaTime.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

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
    // For 7 / 2 the quotient is 3 and the doubled remainder 2, not below 2, so the result is 4; -7
    // / 2 gives -4.
    if (twiceRemainder < denominator)
        return quotient;
    return numerator < 0 ? quotient - 1 : quotient + 1;
}

Wide greatestCommonDivisor(Wide a, Wide b)
{
    a = a < 0 ? -a : a;
    // The old b moves to a and the remainder to b: 12 and 18 go to 18 and 12, then 12 and 6, then
    // 6 and 0.
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// The time scale two times are counted in together: their least common
// multiple where it fits, else the finer one.
qint32 commonTimescale(qint32 a, qint32 b)
{
    if (a == b)
        return a;
    // 600 and 1000 share 200, so they meet at 3000. For 1000000000 and 44100 the multiple passes
    // 32 bits, and 1000000000 is used.
    const Wide multiple = Wide(a) / std::gcd(a, b) * b;
    return multiple <= std::numeric_limits<qint32>::max() ? qint32(multiple) : std::max(a, b);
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
    // The scale is read back from a constructed time, so that whatever the constructor makes of
    // the argument holds here too.
    const MediaTime target(0, timescale);
    if (target.mTimescale == mTimescale)
        return *this;
    const Wide scaled = Wide(mValue) * target.mTimescale;
    return MediaTime(saturated(roundedQuotient(scaled, mTimescale)), target.mTimescale);
}

MediaTime operator+(const MediaTime &a, const MediaTime &b)
{
    const qint32 scale = commonTimescale(a.mTimescale, b.mTimescale);
    const Wide sum = Wide(a.convertedTo(scale).mValue) + b.convertedTo(scale).mValue;
    return MediaTime(saturated(sum), scale);
}

MediaTime operator-(const MediaTime &a, const MediaTime &b)
{
    return a + (-b);
}

MediaTime MediaTime::operator-() const
{
    // The smallest 64-bit value has no positive counterpart, so it turns into the largest.
    return MediaTime(mValue == kSmallest ? kLargest : -mValue, mTimescale);
}

MediaTime MediaTime::scaled(const MediaTime &numerator, const MediaTime &denominator, Rounding rounding) const
{
    // A ratio with a zero denominator leaves the time unchanged.
    if (denominator.mValue == 0)
        return *this;
    const qint32 base = commonTimescale(mTimescale, numerator.mTimescale);
    // value/ts × n/nts ÷ (d/dts) seconds: value·n·dts ÷ (ts·nts·d).
    Wide top = 0;
    Wide bottom = 0;
    if (__builtin_mul_overflow(Wide(mValue), Wide(numerator.mValue), &top)
        || __builtin_mul_overflow(top, Wide(denominator.mTimescale), &top)
        || __builtin_mul_overflow(Wide(mTimescale) * numerator.mTimescale, Wide(denominator.mValue), &bottom)) {
        // A product passed 128 bits: the result is worked out in doubles and is approximate.
        const double seconds = this->seconds() * numerator.seconds() / denominator.seconds();
        return rounding == Rounding::Down ? MediaTime(qint64(std::floor(seconds * base)), base) : fromSeconds(seconds, base);
    }
    // The sign moves to the top, since the scale test and roundedQuotient() below need a positive
    // bottom.
    if (bottom < 0) {
        top = -top;
        bottom = -bottom;
    }
    Wide divisor = greatestCommonDivisor(top, bottom);
    if (divisor == 0)
        divisor = 1;
    top /= divisor;
    bottom /= divisor;
    // Exact in a time scale that holds the fraction, where one fits.
    if (bottom <= std::numeric_limits<qint32>::max()) {
        // One second at scale 1, times 1 s over 3 s, gives 1 / 3: scale 3 holds it exactly, as the
        // value 1.
        const qint32 scale = commonTimescale(base, qint32(bottom));
        if (Wide(scale) % bottom == 0)
            return MediaTime(saturated(top * (scale / bottom)), scale);
    }
    const Wide scaledTop = top * base;
    if (rounding == Rounding::Nearest)
        return MediaTime(saturated(roundedQuotient(scaledTop, bottom)), base);
    const Wide quotient = scaledTop / bottom;
    // Division cuts towards zero, so a negative quotient with a remainder is one too high: -7 / 2
    // gives -3 and becomes -4.
    return MediaTime(saturated(scaledTop % bottom < 0 ? quotient - 1 : quotient), base);
}

std::strong_ordering operator<=>(const MediaTime &a, const MediaTime &b)
{
    // Multiplying crosswise avoids rounding: 1 at scale 2 equals 500 at scale 1000, as both
    // products are 1000.
    return Wide(a.mValue) * b.mTimescale <=> Wide(b.mValue) * a.mTimescale;
}

} // namespace platform
