/*
 * Works out the next playback rate for forward and rewind, doubling up to a limit and then
 * wrapping round, and the label that shows it.
 */
#include "app/videoeditor/KLPlaybackRate.h"

#include <cmath>

namespace {

constexpr double kFastestRate = 4.0;

} // namespace

double KLPlaybackRate::forward(double rate, bool playing)
{
    if (!playing || rate < 0)
        return 1.0;
    const double faster = 2.0 * rate;
    // From 1 the steps are 2, 4 and then 1 again, as 8 exceeds the limit.
    return faster > kFastestRate ? 1.0 : faster;
}

double KLPlaybackRate::rewind(double rate, bool playing)
{
    if (!playing)
        return -1.0;
    // Turning round keeps the speed: 4 becomes -4.
    if (rate > 0)
        return -rate;
    const double faster = 2.0 * std::abs(rate);
    return faster > kFastestRate ? -1.0 : -faster;
}

KLPlaybackRate::Labels KLPlaybackRate::labels(double rate)
{
    const long long n = std::llround(rate);
    Labels labels;
    if (n >= 2)
        labels.forward = QStringLiteral("%1x").arg(n);
    else if (n <= -2)
        labels.backward = QStringLiteral("%1x").arg(-n);
    return labels;
}
