#pragma once

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"

// A span of an audio clip at a volume of its own (type 9), in the audio
// clip's own time.
class KLVolumeLevelObject : public KLAddonTimelineObject
{
public:
    KLVolumeLevelObject() { setType(kKLVolumeLevelObjectType); }

    double fadeInDuration() const { return mFadeInDuration; }
    void setFadeInDuration(double seconds) { mFadeInDuration = seconds; }
    double fadeOutDuration() const { return mFadeOutDuration; }
    void setFadeOutDuration(double seconds) { mFadeOutDuration = seconds; }
    // A gain factor: 1 leaves the sound as it is, 0 silences it.
    float volume() const { return mVolume; }
    void setVolume(float volume) { mVolume = volume; }
    // The index of the audio track of the asset that the parent plays.
    qint64 childIndex() const { return mChildIndex; }
    void setChildIndex(qint64 index) { mChildIndex = index; }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
    void copyInto(KLTimelineObject &copy) const override;

private:
    double mFadeInDuration = 0.0;
    double mFadeOutDuration = 0.0;
    float mVolume = 0.0f;
    qint64 mChildIndex = 0;
};
