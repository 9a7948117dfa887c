#pragma once

#include "shared/movie/KLMovieTimelineObject.h"

// The range marked in the timeline's mark mode: a plain timeline object of
// type 0 on the edited timeline (its times are the times that play), made
// with the movie's time manager. It lives only while the range is shown and
// is never added to the movie.
class KLTimeLineMarkObject : public KLMovieTimelineObject
{
public:
    KLTimeLineMarkObject();
    KLTimeLineMarkObject(const std::shared_ptr<KLMovieTimeManager> &manager, double start, double end);

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
};
