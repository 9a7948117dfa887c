#pragma once

// What the timeline asks of the movie's time manager.
class KLTimelineTimeManager
{
public:
    virtual ~KLTimelineTimeManager() = default;

    // The latest real end time of the movie's clips and time-editable
    // annotations, in seconds; 0 when there are none.
    virtual double playerDuration() const = 0;
};
