/*
 * Fits a typed start or end into the movie. The other edge stays unless the typed one passes it;
 * then it moves too, keeping the range's length where the movie has room.
 */
#include "app/inspectors/KLTimeRangeEdit.h"

#include <algorithm>
#include <cmath>

namespace {

double withinMovie(double time, double duration)
{
    // NaN fails every comparison, so std::clamp would pass it on.
    if (std::isnan(time))
        return 0;
    return std::clamp(time, 0.0, std::max(duration, 0.0));
}

double lengthOf(const KLTimeRange &range)
{
    return std::abs(range.end - range.start);
}

} // namespace

KLTimeRange KLTimeRangeEdit::withTypedStart(double typed, const KLTimeRange &range, double duration)
{
    const double start = withinMovie(typed, duration);
    if (start <= range.end)
        return { start, withinMovie(range.end, duration) };
    // In a 10 second movie, typing 8 over 2 to 5 gives 8 to 10, as 11 is cut.
    return { start, withinMovie(start + lengthOf(range), duration) };
}

KLTimeRange KLTimeRangeEdit::withTypedEnd(double typed, const KLTimeRange &range, double duration)
{
    const double end = withinMovie(typed, duration);
    if (end >= range.start)
        return { withinMovie(range.start, duration), end };
    return { withinMovie(end - lengthOf(range), duration), end };
}
