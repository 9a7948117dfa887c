#pragma once

#include "platform/network/ServiceDiscovery.h"

namespace platform {

class AvahiClientSession;

// Service discovery through the Avahi daemon (libavahi-client over the
// system bus), on the Qt event loop of the main thread. A publication goes
// out again, under its name, each time the daemon comes back after going
// away; a name another device holds is given up for Avahi's alternative.
class AvahiServiceDiscovery : public ServiceDiscovery
{
public:
    // Why it cannot serve in this session (no daemon reachable); empty when it can.
    static QString unavailableReason();

    AvahiServiceDiscovery();
    ~AvahiServiceDiscovery() override;

    QString name() const override;
    std::unique_ptr<ServiceDiscoveryHandle> publish(const QString &name, const QString &type, quint16 port,
                                                    PublicationHandlers handlers) override;
    std::unique_ptr<ServiceDiscoveryHandle> browse(const QString &type, BrowsingHandlers handlers) override;
    std::unique_ptr<ServiceDiscoveryHandle> resolve(const DiscoveredService &service, std::chrono::milliseconds timeout,
                                                    Resolved resolved) override;

private:
    std::shared_ptr<AvahiClientSession> mSession;
};

} // namespace platform
