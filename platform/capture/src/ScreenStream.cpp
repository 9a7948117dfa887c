/*
 * Chooses the screen stream for the running desktop, with X11 listed before the portal and a
 * NullScreenStream built from a reason as the fallback. Each call gives the caller a stream of its
 * own; there is no shared one here.
 */
#include "platform/capture/ScreenStream.h"

#include "platform/capture/NullScreenStream.h"
#include "platform/capture/ScreenStreamPortal.h"
#include "platform/capture/ScreenStreamXcb.h"

#include "platform/foundation/BackendLoader.h"

namespace platform {

std::unique_ptr<ScreenStream> ScreenStream::create()
{
    const QList<Backend<ScreenStream>> backends = {
        { { QStringLiteral("x11"), &ScreenStreamXcb::unavailableReason }, [] { return std::make_unique<ScreenStreamXcb>(); } },
        { { QStringLiteral("portal"), [] { return ScreenStreamPortal::unavailableReason(); } },
          [] { return std::make_unique<ScreenStreamPortal>(); } },
    };
    return loadBackend<ScreenStream>(QStringLiteral("screenstream"), backends,
                                     [](const QString &reason) { return std::make_unique<NullScreenStream>(reason); });
}

} // namespace platform
