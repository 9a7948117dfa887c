#pragma once

#include "platform/av/VideoComposition.h"

#include <memory>

class KLMovieClip;
class KLMovieTimeManager;
namespace platform {
class Composition;
}

// The layer instruction of a clip player of the live preview: the clip's
// picture scaled to its final size on the canvas, and each zoom animation a
// transform ramp that zooms about the centre of its rectangle from the zoom
// reached before it (the last one holds to the clip's end). A composition
// without a picture size is not scaled. Main thread.
class KLAnimationInstruction
{
public:
    explicit KLAnimationInstruction(std::weak_ptr<const KLMovieTimeManager> timeline) : mTimeline(std::move(timeline)) {}

    platform::LayerInstruction transformationInstructionForComposition(const platform::Composition &composition,
                                                                       const KLMovieClip &clip) const;

private:
    std::weak_ptr<const KLMovieTimeManager> mTimeline;
};
