/*
 * Finds the part two time ranges share; ranges that do not overlap give an empty one at the later
 * start.
 */
#include "platform/av/MediaTimeRange.h"

#include <algorithm>

namespace platform {

MediaTimeRange MediaTimeRange::intersection(const MediaTimeRange &other) const
{
    const MediaTime from = std::max(start, other.start);
    const MediaTime to = std::min(end(), other.end());
    return { from, to > from ? to - from : MediaTime(0, from.timescale()) };
}

} // namespace platform
