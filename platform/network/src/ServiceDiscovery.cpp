#include "platform/network/ServiceDiscovery.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"
#include "platform/network/AvahiServiceDiscovery.h"
#include "platform/network/LoopbackServiceDirectory.h"
#include "platform/network/NullServiceDiscovery.h"

namespace platform {

namespace {

std::unique_ptr<ServiceDiscovery> makeServiceDiscovery()
{
    const QList<Backend<ServiceDiscovery>> backends = {
        { { QStringLiteral("avahi"), &AvahiServiceDiscovery::unavailableReason },
          [] { return std::make_unique<AvahiServiceDiscovery>(); } },
        { { QStringLiteral("loopback"), &LoopbackServiceDirectory::unavailableReason },
          [] { return std::make_unique<LoopbackServiceDirectory>(qEnvironmentVariable(LoopbackServiceDirectory::kFolderVariable)); } },
    };
    return loadBackend<ServiceDiscovery>(QStringLiteral("servicediscovery"), backends, [](const QString &reason) {
        return std::make_unique<NullServiceDiscovery>(reason);
    });
}

SharedBackend<ServiceDiscovery> gSharedDiscovery(&makeServiceDiscovery);

} // namespace

ServiceDiscovery &ServiceDiscovery::shared()
{
    return gSharedDiscovery.get();
}

void ServiceDiscovery::setShared(std::unique_ptr<ServiceDiscovery> discovery)
{
    gSharedDiscovery.set(std::move(discovery));
}

} // namespace platform
