/*
 * Gathers what a player item needs for export: one composition, with the video composition and the
 * audio mix both built from it.
 */
#include "shared/movierender/KLMovieExportItem.h"

#include "shared/movierender/KLExportVideoComposer.h"

#include "shared/movie/KLGenericAudioComposer.h"
#include "shared/movie/KLMovieCompositions.h"
#include "shared/movie/KLMovieTimeManager.h"

namespace KLMovieExportItem {

std::shared_ptr<const platform::PlayerItem::Contents> contentsOf(KLMovieTimeManager &manager, bool shouldOptimizeImageDrawing)
{
    auto contents = std::make_shared<platform::PlayerItem::Contents>();
    contents->composition = manager.compositions().exportComposition();
    KLExportVideoComposer video(manager);
    video.setShouldOptimizeImageDrawing(shouldOptimizeImageDrawing);
    contents->videoComposition = video.composeWithAsset(contents->composition);
    // shared_from_this() needs a manager that a shared_ptr already owns; one on the stack would
    // make it throw std::bad_weak_ptr.
    contents->audioMix = KLGenericAudioComposer(manager.shared_from_this()).composeWithAsset(contents->composition);
    return contents;
}

} // namespace KLMovieExportItem
