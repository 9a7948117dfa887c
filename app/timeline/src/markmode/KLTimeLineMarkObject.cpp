/*
 * Gives marked ranges their own object type in both constructors; newInstance yields a blank
 * object of that type, without copying times or time manager from the source.
 */
#include "app/timeline/markmode/KLTimeLineMarkObject.h"

#include "shared/movie/KLTimelineObjectTypes.h"

KLTimeLineMarkObject::KLTimeLineMarkObject()
{
    setType(kKLMarkedRangeObjectType);
}

KLTimeLineMarkObject::KLTimeLineMarkObject(const std::shared_ptr<KLMovieTimeManager> &manager, double start, double end)
    : KLMovieTimelineObject(start, end, kKLMarkedRangeObjectType)
{
    setTimeManager(manager);
}

std::shared_ptr<KLTimelineObject> KLTimeLineMarkObject::newInstance() const
{
    return std::make_shared<KLTimeLineMarkObject>();
}
