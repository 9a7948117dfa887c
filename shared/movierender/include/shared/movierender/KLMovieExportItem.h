#pragma once

#include "platform/av/PlayerItem.h"

#include <memory>

class KLMovieTimeManager;

// What an export of a movie renders: the time manager's export composition,
// its video composition drawn by the custom compositor and the sound's mix.
// Made on the main thread; read on any thread afterwards.
namespace KLMovieExportItem {

std::shared_ptr<const platform::PlayerItem::Contents> contentsOf(KLMovieTimeManager &manager,
                                                                 bool shouldOptimizeImageDrawing = false);

} // namespace KLMovieExportItem
