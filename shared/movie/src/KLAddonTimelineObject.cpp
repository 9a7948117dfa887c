/*
 * Converts the own time of an object attached to a primary timeline object into movie time and
 * back, always by way of that parent, which is looked up by its stored identifier. The real start
 * and end run toPlayTime and then take off the start of the movie-wide trim, so they count from
 * the first kept moment. Without a parent the conversions and the track index give 0.
 */
#include "shared/movie/KLAddonTimelineObject.h"

#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLPrimaryTimelineObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "PrimaryLookup.h"

KLAddonTimelineObject::KLAddonTimelineObject() = default;

KLAddonTimelineObject::KLAddonTimelineObject(double start, double end, quint64 type)
    : KLMovieTimelineObject(start, end, type)
{
}

KLAddonTimelineObject::~KLAddonTimelineObject() = default;

std::shared_ptr<KLAddonTimelineObject> KLAddonTimelineObject::makeCutTimelineObject()
{
    auto cut = std::make_shared<KLAddonTimelineObject>();
    cut->setType(kKLCutObjectType);
    return cut;
}

std::shared_ptr<KLAddonTimelineObject> KLAddonTimelineObject::makeTrimTimelineObject()
{
    auto trim = std::make_shared<KLAddonTimelineObject>();
    trim->setType(kKLTrimObjectType);
    return trim;
}

std::shared_ptr<KLPrimaryTimelineObject> KLAddonTimelineObject::parentTimelineObject() const
{
    return primaryNamed(*this, mParentTimelineObjectId, mParentCache);
}

qint64 KLAddonTimelineObject::trackIndex() const
{
    const std::shared_ptr<KLPrimaryTimelineObject> parent = parentTimelineObject();
    return parent ? parent->trackIndex() : 0;
}

double KLAddonTimelineObject::timelineTrimStart() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const std::shared_ptr<KLMovieTimelineObject> kept = manager ? manager->timelineTrim() : nullptr;
    return kept ? kept->realStartTime() : 0.0;
}

// If the parent puts 2 s of its own time at 12 s and the movie-wide trim starts at 5 s, the real
// start is 7 s.
double KLAddonTimelineObject::realStartTime() const
{
    return toPlayTime(start()) - timelineTrimStart();
}

double KLAddonTimelineObject::realEndTime() const
{
    return toPlayTime(end()) - timelineTrimStart();
}

// The order of the two parent calls matters: fromPlayTime undoes them in reverse.
double KLAddonTimelineObject::toPlayTime(double time) const
{
    const std::shared_ptr<KLPrimaryTimelineObject> parent = parentTimelineObject();
    return parent ? parent->fromRelativeTime(parent->toPlayTime(time)) : 0.0;
}

double KLAddonTimelineObject::fromPlayTime(double time) const
{
    const std::shared_ptr<KLPrimaryTimelineObject> parent = parentTimelineObject();
    return parent ? parent->fromPlayTime(parent->toRelativeTime(time)) : 0.0;
}

std::shared_ptr<KLTimelineObject> KLAddonTimelineObject::newInstance() const
{
    return std::make_shared<KLAddonTimelineObject>();
}

void KLAddonTimelineObject::copyInto(KLTimelineObject &copy) const
{
    KLMovieTimelineObject::copyInto(copy);
    // Only the identifier is taken over, not mParentCache, so the copy finds its parent itself.
    // The cast needs a subclass's newInstance to return a KLAddonTimelineObject.
    static_cast<KLAddonTimelineObject &>(copy).mParentTimelineObjectId = mParentTimelineObjectId;
}
