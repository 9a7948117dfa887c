#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <memory>

class KLMovieInterface;
class KLTimelineEditing;

// The zoom-animation tool's creator: where a zoom animation may start and
// the making of one on every target clip (the movie's only clip, else the
// selected clips under the play head), each an undo step of the timeline's
// edits. Main thread only.
class KLZoomAnimationCreator
{
public:
    // The answers of validateCreateZoomAnimationAt().
    enum Validation : int {
        kMayCreate = 0,
        kNoTargetClip = 1,
        kNoSelectedClipAtPlayHead = 2,
        kTooShortBeforeClipEnd = 3,
    };
    static constexpr double kDuration = 1.0;
    static constexpr double kMinimumDuration = 0.3;

    KLZoomAnimationCreator(KLTimelineEditing &editing, std::shared_ptr<KLMovieInterface> movie);

    Validation validateCreateZoomAnimationAt(double seconds) const;
    // The code for these answers of the timeline at that time.
    static Validation validation(double seconds, bool animationSelected, bool clipsSelected,
                                 const KLTimelineObjectList &targets);
    // A new animation's length at that time: 1 s, or up to the start of the
    // movie's first animation that runs at the time 1 s later.
    static double creationDuration(double seconds, const KLTimelineObjectList &zoomAnimations);
    // Makes an animation at the time on every target clip; what it made.
    KLTimelineObjectList addZoomAnimationEffectAtTime(double seconds, double zoomValue, quint64 zoomType) const;

private:
    KLTimelineEditing &mEditing;
    std::shared_ptr<KLMovieInterface> mMovie;
};
