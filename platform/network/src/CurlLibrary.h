#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform {

// libcurl (the FTP client, the HTTP stream client and large uploads), opened at the first
// call into it, not when the program starts: with the libraries it pulls in
// it costs each program about 3 MiB of resident memory, and most runs of the
// programs never upload or stream anything.
const LibrariesOpenedLater &curlLibrary();

// libcurl's global set-up, once per process, before its first transfer.
void initialiseCurl();

} // namespace platform
