#pragma once

// A span of movie time in seconds.
struct KLTimeRange
{
    double start = 0;
    double end = 0;

    bool operator==(const KLTimeRange &) const = default;
};

// The one rule by which a time typed into a start or an end picker becomes
// the range: every time stays within 0 and the movie's duration; a start
// typed past the end takes the end along, and an end typed before the start
// takes the start back, the range keeping its length as far as the movie
// allows; so the start never lies after the end.
namespace KLTimeRangeEdit {
KLTimeRange withTypedStart(double typed, const KLTimeRange &range, double duration);
KLTimeRange withTypedEnd(double typed, const KLTimeRange &range, double duration);
} // namespace KLTimeRangeEdit
