#pragma once

#include "shared/movie/KLTimelineObject.h"

// A timeline object with its play-time view: where it starts and how long it
// lasts when the movie plays. A plain one plays as it stands on the timeline;
// it serves as the movie-wide trim (type 3), as an effective range and, in
// the timeline's mark mode, as the marked range (type 0).
class KLMovieTimelineObject : public KLTimelineObject
{
public:
    using KLTimelineObject::KLTimelineObject;

    virtual double realStartTime() const { return toPlayTime(start()); }
    virtual double realEndTime() const { return toPlayTime(end()); }
    virtual double realDuration() const { return realEndTime() - realStartTime(); }
    // realStartTime ≤ t ≤ realStartTime + realDuration, compared exactly.
    virtual bool containsTimeInRealTimeline(double time) const;
    virtual double toPlayTime(double time) const { return time; }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
};
