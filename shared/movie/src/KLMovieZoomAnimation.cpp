/*
 * Supplies the zoom part of a copy: newInstance() makes an object of this class, which copyInto()
 * fills, inherited fields first.
 */
#include "shared/movie/KLMovieZoomAnimation.h"

std::shared_ptr<KLTimelineObject> KLMovieZoomAnimation::newInstance() const
{
    return std::make_shared<KLMovieZoomAnimation>();
}

void KLMovieZoomAnimation::copyInto(KLTimelineObject &copy) const
{
    KLMovieAnimation::copyInto(copy);
    auto &made = static_cast<KLMovieZoomAnimation &>(copy);
    made.mZoomValue = mZoomValue;
    made.mZoomType = mZoomType;
    made.mZoomCanvasRect = mZoomCanvasRect;
}
