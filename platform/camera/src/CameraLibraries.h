#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform {

// The libraries the cameras are found and read through, in this order.
enum class CameraLibrary {
    Udev,
    Convert,
};

// libudev (the cameras attached and plugged in) and libv4lconvert (their
// pictures), opened at the first call into them, not when the program
// starts: most runs of the programs never look for a camera.
const LibrariesOpenedLater &cameraLibraries();

} // namespace platform
