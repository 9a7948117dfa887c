#include "shared/movie/KLMovieAnimation.h"

#include "shared/movie/KLPrimaryTimelineObject.h"

#include "platform/av/MediaTime.h"

#include <algorithm>

namespace {

// A span as the media framework holds it: a start and a duration each in
// units of 1/600 second, so its end is their sum.
struct ModelTimeSpan
{
    qint64 start;
    qint64 end;

    static ModelTimeSpan of(double start, double duration)
    {
        const qint64 first = platform::MediaTime::fromSeconds(start).value();
        return { first, first + platform::MediaTime::fromSeconds(duration).value() };
    }
    // Whether the two share more than a point.
    bool overlaps(const ModelTimeSpan &other) const { return std::min(end, other.end) > std::max(start, other.start); }
};

} // namespace

bool KLMovieAnimation::validateForStartTime(double start, double end) const
{
    const std::shared_ptr<KLPrimaryTimelineObject> parent = parentTimelineObject();
    if (!parent)
        return true;
    const double relativeStart = parent->fromPlayTime(parent->toRelativeTime(start));
    const double relativeEnd = parent->fromPlayTime(parent->toRelativeTime(end));
    const ModelTimeSpan candidate = ModelTimeSpan::of(relativeStart, relativeEnd - relativeStart);
    const double candidateEnd = double(candidate.end) / platform::MediaTime::kDefaultTimescale;
    for (const std::shared_ptr<KLMovieAnimation> &other : parent->timelineAnimationObjects()) {
        if (other.get() == this)
            continue;
        if (candidateEnd > parent->duration() || candidate.overlaps(ModelTimeSpan::of(other->start(), other->duration())))
            return false;
    }
    return true;
}

void KLMovieAnimation::copyInto(KLTimelineObject &copy) const
{
    KLAddonTimelineObject::copyInto(copy);
    static_cast<KLMovieAnimation &>(copy).mAnimationType = mAnimationType;
}
