#pragma once

#include "AvahiClientSession.h"

#include "platform/network/ServiceDiscovery.h"

#include <QObject>
#include <QTimer>

struct AvahiServiceResolver;

namespace platform {

// Where one service found is reached, asked of the Avahi daemon for its IPv4
// address, within a time limit of its own.
class AvahiResolution final : public ServiceDiscoveryHandle, private AvahiClientSession::Member
{
public:
    AvahiResolution(std::shared_ptr<AvahiClientSession> session, const DiscoveredService &service,
                    std::chrono::milliseconds timeout, ServiceDiscovery::Resolved resolved);
    ~AvahiResolution() override;

private:
    void clientRunning(AvahiClient *client) override;
    void clientLost() override {}
    static void resolverEvent(AvahiServiceResolver *resolver, int event, const void *address, quint16 port, void *userdata);
    void finish(const Result<ResolvedService> &result);

    std::shared_ptr<AvahiClientSession> mSession;
    DiscoveredService mService;
    ServiceDiscovery::Resolved mResolved;
    AvahiServiceResolver *mResolver = nullptr;
    bool mFinished = false;
    QTimer mTimeout;
};

} // namespace platform
