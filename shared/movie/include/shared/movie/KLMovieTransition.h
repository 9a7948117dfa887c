#pragma once

#include "shared/movie/KLAddonTimelineObject.h"

// A transition between clips, of a kind of KLTransitionType.
class KLMovieTransition : public KLAddonTimelineObject
{
public:
    using KLAddonTimelineObject::KLAddonTimelineObject;

    quint64 transitionType() const { return mTransitionType; }
    void setTransitionType(quint64 type) { mTransitionType = type; }

private:
    quint64 mTransitionType = 0;
};
