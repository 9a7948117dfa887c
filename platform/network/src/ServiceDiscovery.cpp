/*
 * Lists the service discovery back-ends, each with a check and a factory: Avahi, then the loopback
 * folder.
 */
#include "platform/network/ServiceDiscovery.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/network/AvahiServiceDiscovery.h"
#include "platform/network/LoopbackServiceDirectory.h"
#include "platform/network/NullServiceDiscovery.h"

namespace platform {

std::unique_ptr<ServiceDiscovery> ServiceDiscovery::load()
{
    const QList<Backend<ServiceDiscovery>> backends = {
        { { QStringLiteral("avahi"), &AvahiServiceDiscovery::unavailableReason },
          [] { return std::make_unique<AvahiServiceDiscovery>(); } },
        { { QStringLiteral("loopback"), &LoopbackServiceDirectory::unavailableReason },
          [] { return std::make_unique<LoopbackServiceDirectory>(qEnvironmentVariable(LoopbackServiceDirectory::kFolderVariable)); } },
    };
    // When no back-end is loaded, the caller still gets an object, whose operations fail with this
    // reason.
    return loadBackend<ServiceDiscovery>(QStringLiteral("servicediscovery"), backends, [](const QString &reason) {
        return std::make_unique<NullServiceDiscovery>(reason);
    });
}

} // namespace platform
