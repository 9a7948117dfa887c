#pragma once

#include <QString>

namespace bench {

// A 60-second 1080p H.264 movie at 30 frames per second, made once by
// libx264 at its "veryfast" preset with its own key-frame spacing (every 250
// frames, and at scene cuts): a desktop with windows of text-like lines, a
// window moving across it and a line being typed into, so every frame
// differs from the one before. It is kept in the build folder
// (bench-cache/) for later runs; its path.
QString desktopMovie1080p();

} // namespace bench
