#pragma once

#include <QtGlobal>

#include <compare>

namespace platform {

// A point or length of time in a movie: a whole number of units of
// 1/timescale second. The movie model counts in seconds as doubles and stores
// times with the time scale 600 (a whole number of frames at 24, 25, 30 and
// 60 frames per second, and of half frames at 29.97 and 59.94).
//
// Comparison is exact across time scales (1/2 equals 300/600). Conversions
// are exact whenever the result can be written in the target time scale and
// round to the nearest unit, halves away from zero, otherwise. Values beyond
// the 64-bit range saturate; seconds that are not a number convert to zero.
//
// Sums and differences are exact: they are counted in the least common
// multiple of the two time scales (1/600 + 1/1000 is 8/3000), and only where
// that does not fit 32 bits in the finer of the two, rounded.
class MediaTime
{
public:
    static constexpr qint32 kDefaultTimescale = 600;

    constexpr MediaTime() = default;
    // `timescale` is the number of units in one second; below 1 it is taken as 1.
    constexpr MediaTime(qint64 value, qint32 timescale = kDefaultTimescale)
        : mValue(value), mTimescale(timescale > 0 ? timescale : 1)
    {
    }

    static MediaTime fromSeconds(double seconds, qint32 timescale = kDefaultTimescale);

    constexpr qint64 value() const { return mValue; }
    constexpr qint32 timescale() const { return mTimescale; }
    double seconds() const;

    // The same time counted in units of 1/timescale second.
    MediaTime convertedTo(qint32 timescale) const;

    enum class Rounding { Nearest,
                          Down };
    // this × numerator ÷ denominator (a ratio of two lengths, as when a range
    // is stretched), in the finest time scale of this time and the numerator
    // that fits, exact where that scale can hold it, else rounded to the
    // nearest unit (halves away from zero) or down. A zero denominator gives
    // the time unchanged.
    MediaTime scaled(const MediaTime &numerator, const MediaTime &denominator, Rounding rounding = Rounding::Nearest) const;
    bool isZero() const { return mValue == 0; }

    friend MediaTime operator+(const MediaTime &a, const MediaTime &b);
    friend MediaTime operator-(const MediaTime &a, const MediaTime &b);
    MediaTime operator-() const;
    MediaTime &operator+=(const MediaTime &other) { return *this = *this + other; }
    MediaTime &operator-=(const MediaTime &other) { return *this = *this - other; }

    friend bool operator==(const MediaTime &a, const MediaTime &b) { return (a <=> b) == 0; }
    friend std::strong_ordering operator<=>(const MediaTime &a, const MediaTime &b);

private:
    qint64 mValue = 0;
    qint32 mTimescale = kDefaultTimescale;
};

} // namespace platform
