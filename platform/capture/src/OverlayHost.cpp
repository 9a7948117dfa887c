/*
 * Chooses the program's overlay host from the X11 and Wayland backends, with a null host as the
 * fallback, and keeps it in one shared holder. shared() reads that holder and setShared() replaces
 * its content, taking ownership.
 */
#include "platform/capture/OverlayHost.h"

#include "platform/capture/NullOverlayHost.h"
#include "platform/capture/OverlayHostWayland.h"
#include "platform/capture/OverlayHostXcb.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

#include <QScreen>
#include <QWindow>

namespace platform {

namespace {

std::unique_ptr<OverlayHost> makeHost()
{
    // Each entry pairs a name and a check for why the backend cannot be used with the function
    // that makes it.
    const QList<Backend<OverlayHost>> backends = {
        { { QStringLiteral("x11"), &OverlayHostXcb::unavailableReason },
          [] { return std::make_unique<OverlayHostXcb>(); } },
        { { QStringLiteral("wayland"), &OverlayHostWayland::unavailableReason },
          [] { return std::make_unique<OverlayHostWayland>(); } },
    };
    return loadBackend<OverlayHost>(QStringLiteral("overlays"), backends,
                                    [](const QString &reason) { return std::make_unique<NullOverlayHost>(reason); });
}

SharedBackend<OverlayHost> gSharedOverlayHost(&makeHost);

} // namespace

Error OverlayHost::prepareDisplayOverlay(QWindow &window, QScreen &screen)
{
    // Screen and geometry come before prepareOverlay(), which may create the native window.
    window.setScreen(&screen);
    window.setGeometry(screen.geometry());
    return prepareOverlay(window);
}

OverlayHost &OverlayHost::shared()
{
    return gSharedOverlayHost.get();
}

void OverlayHost::setShared(std::unique_ptr<OverlayHost> host)
{
    gSharedOverlayHost.set(std::move(host));
}

} // namespace platform
