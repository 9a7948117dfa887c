#pragma once

#include <QtGlobal>

// The millisecond of a time given in seconds: the seconds × 1000, rounded to
// the nearest whole number with halves away from zero (2.0005 s is 2001,
// −0.0005 s is −1). Wherever the movie model compares times "to the
// millisecond" it compares these. A time that is not a number is 0; times
// beyond the 64-bit range saturate.
qint64 KLMilliseconds(double seconds);

inline bool KLSameMillisecond(double first, double second)
{
    return KLMilliseconds(first) == KLMilliseconds(second);
}
