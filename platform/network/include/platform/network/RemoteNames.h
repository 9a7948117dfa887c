#pragma once

#include <QString>

namespace platform {

// name as one component of a path on a server: "/" and control characters
// become "_", and "", "." or ".." a name that stays in its folder, so that no
// name sent to a server can reach another folder or change a command.
QString safeRemoteComponent(const QString &name);

} // namespace platform
