#pragma once

#include "shared/movie/KLAddonTimelineObject.h"

// An animation of a clip, in its parent's animation list. Only zoom
// animations (animationType 0) are made.
class KLMovieAnimation : public KLAddonTimelineObject
{
public:
    using KLAddonTimelineObject::KLAddonTimelineObject;

    quint64 animationType() const { return mAnimationType; }
    void setAnimationType(quint64 type) { mAnimationType = type; }

    // Whether the animation may occupy the span (timeline times): it may not
    // overlap another animation of its clip (touching is allowed), and while
    // the clip has another one it may not end after the clip.
    bool validateForStartTime(double start, double end) const;

protected:
    void copyInto(KLTimelineObject &copy) const override;

private:
    quint64 mAnimationType = 0;
};
