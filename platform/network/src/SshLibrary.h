#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform {

// libssh2 (the SFTP connection), opened at the first call into it, not when
// the program starts: most runs of the programs never upload anything, and
// libssh2 with the cryptography library it is built on costs each program
// resident memory whether it is called or not.
const LibrariesOpenedLater &sshLibrary();

} // namespace platform
