/*
 * Turns the network's reachability signal into a notification. Each access to the shared object
 * first makes sure it follows the current network object.
 */
#include "QFReachability/QFReachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/network/NetworkReachability.h"

QFReachability &QFReachability::sharedReachability()
{
    // Never deleted, so the pointer captured by the connected lambda stays valid.
    static QFReachability *reachability = new QFReachability;
    reachability->followNetwork();
    return *reachability;
}

QFReachability::QFReachability() = default;

void QFReachability::followNetwork()
{
    // The network's object may have been replaced since (tests do).
    platform::NetworkReachability &network = platform::NetworkReachability::shared();
    // A second connection to the same network would post every change twice.
    if (mFollowed == &network)
        return;
    mFollowed = &network;
    QObject::connect(&network, &platform::NetworkReachability::reachabilityChanged, &network, [this](bool) {
        platform::NotificationCenter::defaultCenter().post(kQFReachability_NetworkStatusChangedNotification, this);
    });
}

bool QFReachability::isInternetReachable() const
{
    return platform::NetworkReachability::shared().isReachable();
}
