/*
 * Offers the X11 backend with its availability test to loadBackend, along with a fallback that
 * makes a NullGlobalInput holding the reason why no backend could be used.
 */
#include "platform/capture/GlobalInput.h"

#include "platform/capture/GlobalInputXcb.h"
#include "platform/capture/NullGlobalInput.h"

#include "platform/foundation/BackendLoader.h"

namespace platform {

std::unique_ptr<GlobalInput> GlobalInput::load()
{
    const QList<Backend<GlobalInput>> backends = {
        { { QStringLiteral("x11"), &GlobalInputXcb::unavailableReason },
          [] { return std::make_unique<GlobalInputXcb>(); } },
    };
    return loadBackend<GlobalInput>(QStringLiteral("input"), backends,
                                    [](const QString &reason) { return std::make_unique<NullGlobalInput>(reason); });
}

} // namespace platform
