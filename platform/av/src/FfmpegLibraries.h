#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform::av {

// FFmpeg's libraries this facility calls.
enum class FfmpegLibrary {
    Util,
    Codec,
    Format,
    Scale,
    Resample,
};

// FFmpeg's libraries, opened at the first call into them, not when the
// program starts: most runs of the programs never touch a movie, and opening
// them (with the codec libraries they pull in) costs each program about
// 10 MiB of resident memory. When they open, FFmpeg's log goes to ours.
const LibrariesOpenedLater &ffmpegLibraries();

} // namespace platform::av
