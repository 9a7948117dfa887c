/*
 * Chooses how to learn that windows have left the screen: it gives loadBackend() the X11 and
 * Wayland implementations, each with its check and a factory, and a function that makes a
 * NullScreenClearance from a reason.
 */
#include "platform/capture/ScreenClearance.h"

#include "platform/capture/NullScreenClearance.h"
#include "platform/capture/ScreenClearanceWayland.h"
#include "platform/capture/ScreenClearanceXcb.h"

#include "platform/foundation/BackendLoader.h"

namespace platform {

std::unique_ptr<ScreenClearance> ScreenClearance::load()
{
    // Building the list creates no back-end; a factory does so only when called.
    const QList<Backend<ScreenClearance>> backends = {
        { { QStringLiteral("x11"), &ScreenClearanceXcb::unavailableReason },
          [] { return std::make_unique<ScreenClearanceXcb>(); } },
        { { QStringLiteral("wayland"), &ScreenClearanceWayland::unavailableReason },
          [] { return std::make_unique<ScreenClearanceWayland>(); } },
    };
    return loadBackend<ScreenClearance>(QStringLiteral("clearance"), backends,
                                        [](const QString &reason) { return std::make_unique<NullScreenClearance>(reason); });
}

} // namespace platform
