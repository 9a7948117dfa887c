#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform {

// libpipewire (the pictures of the desktop portal's screen casts), opened at
// the first call into it, not when the program starts: only a recording
// through the portal reads a PipeWire stream, and the library costs each
// program about 0.4 MiB of resident memory whether it is called or not.
const LibrariesOpenedLater &pipeWireLibrary();

} // namespace platform
