#pragma once

// A span of time in seconds. Setting the end changes the duration and keeps
// the start.
class KLTimeRange
{
public:
    KLTimeRange() = default;
    static KLTimeRange timeRangeWithStart(double start, double end);

    double start() const { return mStart; }
    void setStart(double start) { mStart = start; }
    double duration() const { return mDuration; }
    void setDuration(double duration) { mDuration = duration; }
    double end() const { return mStart + mDuration; }
    void setEnd(double end) { mDuration = end - mStart; }

private:
    double mStart = 0.0;
    double mDuration = 0.0;
};

inline KLTimeRange KLTimeRange::timeRangeWithStart(double start, double end)
{
    KLTimeRange range;
    range.setStart(start);
    range.setEnd(end);
    return range;
}
