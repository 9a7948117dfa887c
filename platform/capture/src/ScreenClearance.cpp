#include "platform/capture/ScreenClearance.h"

#include "platform/capture/NullScreenClearance.h"
#include "platform/capture/ScreenClearanceWayland.h"
#include "platform/capture/ScreenClearanceXcb.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

std::unique_ptr<ScreenClearance> makeClearance()
{
    const QList<Backend<ScreenClearance>> backends = {
        { { QStringLiteral("x11"), &ScreenClearanceXcb::unavailableReason },
          [] { return std::make_unique<ScreenClearanceXcb>(); } },
        { { QStringLiteral("wayland"), &ScreenClearanceWayland::unavailableReason },
          [] { return std::make_unique<ScreenClearanceWayland>(); } },
    };
    return loadBackend<ScreenClearance>(QStringLiteral("clearance"), backends,
                                        [](const QString &reason) { return std::make_unique<NullScreenClearance>(reason); });
}

SharedBackend<ScreenClearance> gSharedClearance(&makeClearance);

} // namespace

ScreenClearance &ScreenClearance::shared()
{
    return gSharedClearance.get();
}

void ScreenClearance::setShared(std::unique_ptr<ScreenClearance> clearance)
{
    gSharedClearance.set(std::move(clearance));
}

} // namespace platform
