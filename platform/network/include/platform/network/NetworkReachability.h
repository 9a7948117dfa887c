#pragma once

#include <QObject>

namespace platform {

// Whether the local network can be reached, as the desktop's network manager
// tells it (Qt's network information over NetworkManager). Where no such
// service answers, the network counts as reachable: nothing is then known to
// be down. One object serves the process; main thread.
class NetworkReachability : public QObject
{
    Q_OBJECT
public:
    static NetworkReachability &shared();

    bool isReachable() const;

Q_SIGNALS:
    // The network became reachable, or stopped being so.
    void reachabilityChanged(bool reachable);

private:
    NetworkReachability();
    bool mReachable = true;
};

} // namespace platform
