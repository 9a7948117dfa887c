#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace platform {

// Whether the network beyond this computer can be reached. The back-end is
// chosen once ("reachability"; PIXMOSA_BACKEND_REACHABILITY overrides):
// NetworkManager through Qt's network information, which sends changes; else
// the kernel's routing table (a default route means reachable), watched over
// a netlink socket; else a null back-end that answers reachable, since a wrong
// "offline" would block every network command. "test" names the back-end
// whose answers a test sets. Main thread; the change arrives there too.
class NetworkReachability : public QObject
{
    Q_OBJECT
public:
    static NetworkReachability &shared();
    // Replaces the shared object (tests); nullptr lets the next shared() choose again.
    static void setShared(std::unique_ptr<NetworkReachability> reachability);

    virtual QString name() const = 0;
    bool isReachable() const { return mReachable; }

Q_SIGNALS:
    // The network became reachable, or stopped being so.
    void reachabilityChanged(bool reachable);

protected:
    explicit NetworkReachability(bool reachable) : mReachable(reachable) {}
    // Tells the change, if it is one.
    void setReachable(bool reachable);

private:
    bool mReachable;
};

} // namespace platform
