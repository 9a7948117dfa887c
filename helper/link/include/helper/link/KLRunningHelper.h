#pragma once

#include "platform/foundation/Error.h"

#include <QStringList>

// The helper that already serves this user's session, as a later start of
// the helper program reaches it over the link to hand it a command of the
// command line. Main thread only.
class KLRunningHelper
{
public:
    // Hands the arguments to the running helper and returns once it has
    // taken them (it carries them out afterwards). NotRegistered (a link
    // error) when no helper of this build runs; the helper's own error when
    // it refuses them.
    [[nodiscard]] static platform::Error handOverCommand(const QStringList &arguments);
};
