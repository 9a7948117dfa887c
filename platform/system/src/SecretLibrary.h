#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform {

// libsecret (the secret store), opened at the first call into it, not when
// the program starts: most runs of the programs never read or keep a
// password, and libsecret with the cryptography library it pulls in costs
// each program resident memory whether it is called or not.
const LibrariesOpenedLater &secretLibrary();

} // namespace platform
