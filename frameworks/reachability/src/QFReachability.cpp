#include "QFReachability/QFReachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/network/NetworkReachability.h"

QFReachability &QFReachability::sharedReachability()
{
    static QFReachability *reachability = new QFReachability;
    return *reachability;
}

QFReachability::QFReachability()
{
    platform::NetworkReachability &network = platform::NetworkReachability::shared();
    QObject::connect(&network, &platform::NetworkReachability::reachabilityChanged, &network, [this](bool) {
        platform::NotificationCenter::defaultCenter().post(kQFReachability_NetworkStatusChangedNotification, this);
    });
}

bool QFReachability::isInternetReachable() const
{
    return platform::NetworkReachability::shared().isReachable();
}
