#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

// libarchive (the downloaded update's archive), opened at the first call into
// it, not when the program starts: with the XML and compression libraries it
// pulls in it costs the program about 0.8 MiB of resident memory, and an
// update is unpacked rarely.
const platform::LibrariesOpenedLater &archiveLibrary();
