/*
 * Holds the window catalog that the whole program shares and chooses its backend. shared() hands
 * out the one in gSharedCatalog, made through makeCatalog(), and setShared() puts another in its
 * place.
 */
#include "platform/capture/WindowCatalog.h"

#include "platform/capture/NullWindowCatalog.h"
#include "platform/capture/WindowCatalogXcb.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

std::unique_ptr<WindowCatalog> makeCatalog()
{
    const QList<Backend<WindowCatalog>> backends = {
        { { QStringLiteral("x11"), &WindowCatalogXcb::unavailableReason },
          [] { return std::make_unique<WindowCatalogXcb>(); } },
    };
    // The last argument makes the fallback: a NullWindowCatalog that is given the reason, so
    // callers of shared() still get a catalog.
    return loadBackend<WindowCatalog>(QStringLiteral("windows"), backends,
                                      [](const QString &reason) { return std::make_unique<NullWindowCatalog>(reason); });
}

SharedBackend<WindowCatalog> gSharedCatalog(&makeCatalog);

} // namespace

WindowCatalog &WindowCatalog::shared()
{
    return gSharedCatalog.get();
}

void WindowCatalog::setShared(std::unique_ptr<WindowCatalog> catalog)
{
    gSharedCatalog.set(std::move(catalog));
}

} // namespace platform
