#pragma once

#include "shared/movierender/KLCustomCompositionInstruction.h"

#include <QList>

#include <memory>

class KLMovieTimeManager;

namespace platform {
class Composition;
}

// The render tracks of an export composition, in the order they are drawn:
// one plain track per composition video track, one transition track per
// side of each transition, and for each zoom of a clip the zoom in
// progress followed by the zoom it reaches, held to the next zoom or the
// clip's end. Main thread, with its time manager, after the composition was
// made (the clips' track infos say where their media went).
class KLMovieLayerInstructionComposer
{
public:
    explicit KLMovieLayerInstructionComposer(const KLMovieTimeManager &timeManager) : mTimeManager(timeManager) {}

    // One instruction over the whole composition, none for one of no length.
    QList<std::shared_ptr<KLCustomCompositionInstruction>>
    layerInstructionsForComposition(const platform::Composition &composition) const;

private:
    void addTransitionTracks(KLCustomCompositionInstruction::Tracks &tracks) const;
    void addZoomTracks(KLCustomCompositionInstruction::Tracks &tracks) const;
    void mapClipTracks(KLCustomCompositionInstruction &instruction) const;

    const KLMovieTimeManager &mTimeManager;
};
