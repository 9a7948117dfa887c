#pragma once

#include <QString>

// Time texts for durations given in seconds. Negative or non-finite
// durations count as zero.
class NSStringServices
{
public:
    // "mm:ss" below one hour, "hh:mm:ss" from one hour on; whole seconds,
    // rounded half away from zero.
    static QString timeFormatFromInterval(double interval);
    // "mm:s.s" below one hour, "hh:mm:s.s" from one hour on, with the
    // decimal separator of the user's locale.
    static QString precisedTimeFormatFromInterval(double interval);
    // Like precisedTimeFormatFromInterval but always with a decimal point,
    // and "00:s.s" while the minutes are zero.
    static QString timeTextFormatFromInterval(double interval);
};
