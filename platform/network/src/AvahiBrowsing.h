#pragma once

#include "AvahiClientSession.h"

#include "platform/network/ServiceDiscovery.h"

#include <QHash>
#include <QObject>

struct AvahiServiceBrowser;

namespace platform {

// A search for the services of one type through the Avahi daemon, over
// IPv4. A service seen on several interfaces is found once and lost when
// the last of them loses it; every service counts as lost while the daemon
// is away.
class AvahiBrowsing final : public ServiceDiscoveryHandle, private AvahiClientSession::Member
{
public:
    AvahiBrowsing(std::shared_ptr<AvahiClientSession> session, const QString &type, BrowsingHandlers handlers);
    ~AvahiBrowsing() override;

private:
    void clientRunning(AvahiClient *client) override;
    void clientLost() override;
    static void browserEvent(AvahiServiceBrowser *browser, int event, const char *name, const char *type,
                             const char *domain, void *userdata);
    void seen(const DiscoveredService &service, int change);
    void fail(const Error &error);

    std::shared_ptr<AvahiClientSession> mSession;
    QByteArray mType;
    BrowsingHandlers mHandlers;
    AvahiServiceBrowser *mBrowser = nullptr;
    // How many interfaces show each service found.
    QHash<QString, int> mSightings;
    QHash<QString, DiscoveredService> mServices;
    bool mEnded = false;
    QObject mContext;
};

} // namespace platform
