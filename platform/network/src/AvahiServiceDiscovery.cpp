/*
 * Hands each request to publish, browse or resolve a service to a new handle object that does the
 * work, and gives the caller ownership of it. The handles are all built on one AvahiClientSession,
 * created with this object and shared through mSession, so they do not each set up their own.
 */
#include "platform/network/AvahiServiceDiscovery.h"

#include "AvahiBrowsing.h"
#include "AvahiClientSession.h"
#include "AvahiPublication.h"
#include "AvahiResolution.h"

namespace platform {

QString AvahiServiceDiscovery::unavailableReason()
{
    return AvahiClientSession::unavailableReason();
}

AvahiServiceDiscovery::AvahiServiceDiscovery() : mSession(std::make_shared<AvahiClientSession>())
{
}

AvahiServiceDiscovery::~AvahiServiceDiscovery() = default;

QString AvahiServiceDiscovery::name() const
{
    return QStringLiteral("Avahi");
}

std::unique_ptr<ServiceDiscoveryHandle> AvahiServiceDiscovery::publish(const QString &name, const QString &type, quint16 port,
                                                                       PublicationHandlers handlers)
{
    return std::make_unique<AvahiPublication>(mSession, name, type, port, std::move(handlers));
}

std::unique_ptr<ServiceDiscoveryHandle> AvahiServiceDiscovery::browse(const QString &type, BrowsingHandlers handlers)
{
    return std::make_unique<AvahiBrowsing>(mSession, type, std::move(handlers));
}

std::unique_ptr<ServiceDiscoveryHandle> AvahiServiceDiscovery::resolve(const DiscoveredService &service,
                                                                       std::chrono::milliseconds timeout, Resolved resolved)
{
    // A resolution holds a share of the session in its own member, so the session outlives this
    // object while the handle exists.
    return std::make_unique<AvahiResolution>(mSession, service, timeout, std::move(resolved));
}

} // namespace platform
