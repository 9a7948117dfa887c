#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform {

// libcurl (the FTP client and the HTTP stream client), opened at the first
// call into it, not when the program starts: with the libraries it pulls in
// it costs each program about 3 MiB of resident memory, and most runs of the
// programs never upload or stream anything.
const LibrariesOpenedLater &curlLibrary();

} // namespace platform
