#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform {

// Avahi's client libraries, in this order.
enum class AvahiLibrary {
    Client,
    Common,
};

// Avahi's client libraries (services published and found on the local
// network), opened at the first call into them, not when the program starts:
// most runs of the programs never look for a peer, and each library mapped
// costs each program resident memory whether it is called or not.
const LibrariesOpenedLater &avahiLibraries();

} // namespace platform
