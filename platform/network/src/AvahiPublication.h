#pragma once

#include "AvahiClientSession.h"

#include "platform/network/ServiceDiscovery.h"

#include <QObject>
#include <functional>

struct AvahiEntryGroup;

namespace platform {

// One service published through the Avahi daemon, in an entry group of its
// own, on IPv4 and without a TXT record. A name another device holds is
// given up for Avahi's alternative ("Studio" becomes "Studio #2"), which
// published() then names. The group is made again each time the daemon
// serves anew.
class AvahiPublication final : public ServiceDiscoveryHandle, private AvahiClientSession::Member
{
public:
    AvahiPublication(std::shared_ptr<AvahiClientSession> session, const QString &name, const QString &type, quint16 port,
                     PublicationHandlers handlers);
    ~AvahiPublication() override;

private:
    void clientRunning(AvahiClient *client) override;
    void clientLost() override;
    static void groupChanged(AvahiEntryGroup *group, int state, void *userdata);
    void addService();
    void takeAlternativeName();
    void fail(const Error &error);
    void freeGroup();
    // Handlers run from the event loop, never from within Avahi's callbacks,
    // and not at all once the publication is gone.
    void tell(std::function<void()> call);

    std::shared_ptr<AvahiClientSession> mSession;
    QByteArray mName;
    QByteArray mType;
    quint16 mPort;
    PublicationHandlers mHandlers;
    AvahiEntryGroup *mGroup = nullptr;
    bool mPublished = false;
    bool mEnded = false;
    QObject mContext;
};

} // namespace platform
