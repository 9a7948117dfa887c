#pragma once

namespace platform {

// Makes the application's global OpenGL share context unless it has one:
// the context Qt WebEngine's pages render through and Qt's OpenGL and Quick
// widgets share theirs with. Qt WebEngine makes it itself only when its
// library is loaded before the application object exists. Gone with the
// application; main thread only.
void ensureGlobalShareContext();

} // namespace platform
