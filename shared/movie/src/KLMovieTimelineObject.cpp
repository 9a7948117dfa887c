/*
 * Tests a time against the played span, both ends included, and supplies the blank object that
 * copy() fills.
 */
#include "shared/movie/KLMovieTimelineObject.h"

bool KLMovieTimelineObject::containsTimeInRealTimeline(double time) const
{
    const double realStart = realStartTime();
    return realStart <= time && time <= realStart + realDuration();
}

std::shared_ptr<KLTimelineObject> KLMovieTimelineObject::newInstance() const
{
    return std::make_shared<KLMovieTimelineObject>();
}
