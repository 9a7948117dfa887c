#pragma once

#include "platform/av/MediaTime.h"

namespace platform {

// A span of media time: where it starts and how long it lasts. Empty when
// it lasts no time (or less). A time lies in it from its start up to, not
// including, its end.
struct MediaTimeRange
{
    MediaTime start;
    MediaTime duration;

    static MediaTimeRange fromStartToEnd(const MediaTime &start, const MediaTime &end) { return { start, end - start }; }

    MediaTime end() const { return start + duration; }
    bool isEmpty() const { return duration <= MediaTime(0); }
    bool containsTime(const MediaTime &time) const { return time >= start && time < end(); }
    // The part both cover; empty (at the later start) when they do not meet.
    MediaTimeRange intersection(const MediaTimeRange &other) const;

    friend bool operator==(const MediaTimeRange &a, const MediaTimeRange &b) = default;
};

} // namespace platform
