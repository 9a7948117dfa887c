#pragma once

#include "AvahiQtPoll.h"

#include "platform/foundation/Error.h"

#include <QList>
#include <QObject>
#include <memory>

struct AvahiClient;

namespace platform {

// The one connection of the process to the Avahi daemon, on the main
// thread. It waits for a daemon that is not there yet and connects again
// when the daemon goes away and comes back; its members build their entry
// groups, browsers and resolvers whenever the daemon runs, and drop them
// whenever it stops (a name collision of the host, a restart, its end).
class AvahiClientSession : public std::enable_shared_from_this<AvahiClientSession>
{
public:
    class Member
    {
    public:
        virtual ~Member() = default;
        // The daemon serves; the member makes its objects on this client.
        virtual void clientRunning(AvahiClient *client) = 0;
        // The daemon stopped serving: every object on the client is gone or
        // must go now.
        virtual void clientLost() = 0;
    };

    // Why no daemon can be reached now; empty when one can.
    static QString unavailableReason();
    // The failure an Avahi error code stands for.
    static Error errorFor(int avahiError, const QString &what);

    AvahiClientSession();
    ~AvahiClientSession();
    AvahiClientSession(const AvahiClientSession &) = delete;
    AvahiClientSession &operator=(const AvahiClientSession &) = delete;

    // The member is told at once, later, when the daemon serves now.
    void add(Member *member);
    void remove(Member *member);

private:
    static void stateChanged(AvahiClient *client, int state, void *userdata);
    void connectToDaemon();
    void lose();

    AvahiQtPoll mPoll;
    AvahiClient *mClient = nullptr;
    bool mRunning = false;
    QList<Member *> mMembers;
    QObject mContext;
};

} // namespace platform
