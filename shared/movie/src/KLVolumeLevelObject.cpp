/*
 * Copies a volume level in two steps; copyInto casts unchecked, so its argument must be a
 * KLVolumeLevelObject, such as newInstance makes.
 */
#include "shared/movie/KLVolumeLevelObject.h"

std::shared_ptr<KLTimelineObject> KLVolumeLevelObject::newInstance() const
{
    return std::make_shared<KLVolumeLevelObject>();
}

void KLVolumeLevelObject::copyInto(KLTimelineObject &copy) const
{
    KLAddonTimelineObject::copyInto(copy);
    auto &made = static_cast<KLVolumeLevelObject &>(copy);
    made.mFadeInDuration = mFadeInDuration;
    made.mFadeOutDuration = mFadeOutDuration;
    made.mVolume = mVolume;
    made.mChildIndex = mChildIndex;
}
