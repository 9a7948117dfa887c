#pragma once

#include "platform/av/Composition.h"

class KLMovieClip;
class KLMovieTimeManager;
class KLMovieTransitionInstruction;

// Gives the clips that a transition joins a picture through the whole
// transition without moving them: the first clip's last frame is held after
// it ends, the second clip's first frame before it starts, and the renderer
// blends the two. On the export composition it also records each
// transition's span in composition time in the clips' track info ("Start"
// and "End"); on one clip's own preview composition it holds that clip's
// frames only. Made for one call; main thread.
class KLTransitionComposer
{
public:
    explicit KLTransitionComposer(const KLMovieTimeManager &timeManager) : mTimeManager(timeManager) {}

    // The export composition: held frames and spans of every transition.
    void compose(platform::Composition &composition) const;
    // A clip's own composition (its media from zero): the held frames of its
    // transitions, its picture and sound starting after a held first frame.
    void prepareTransition(platform::Composition &composition, const KLMovieClip &clip) const;
    // The clip's kept media from zero, its effective cuts taken out of
    // every track.
    platform::Composition compositionForClip(const KLMovieClip &clip) const;

    // The track's last frame repeated after its end for `hold`.
    static void holdLastFrame(platform::CompositionTrack &track, const platform::MediaTime &hold);

private:
    // Rebuilds the track as the first frame of the clip's media held from
    // `at` for `hold`, then its kept media; the time its media starts.
    platform::MediaTime holdFirstFrame(platform::CompositionTrack &track, const platform::Composition &clipMedia,
                                       const platform::MediaTime &at, const platform::MediaTime &hold) const;
    void composeEnd(platform::Composition &composition, const KLMovieTransitionInstruction &instruction) const;
    void composeStart(platform::Composition &composition, const KLMovieTransitionInstruction &instruction) const;
    void prepareStart(platform::Composition &composition, const KLMovieClip &clip, double duration) const;

    const KLMovieTimeManager &mTimeManager;
};
