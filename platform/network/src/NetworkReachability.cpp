#include "platform/network/NetworkReachability.h"

#include <QNetworkInformation>

namespace platform {

namespace {

bool reaches(QNetworkInformation::Reachability reachability)
{
    // Unknown is what a back-end says before it knows: nothing is known to be down.
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

NetworkReachability &NetworkReachability::shared()
{
    static NetworkReachability *reachability = new NetworkReachability;
    return *reachability;
}

NetworkReachability::NetworkReachability()
{
    if (!QNetworkInformation::loadBackendByName(u"networkmanager"))
        return;
    QNetworkInformation *information = QNetworkInformation::instance();
    mReachable = reaches(information->reachability());
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                const bool reachable = reaches(reachability);
                if (reachable == mReachable)
                    return;
                mReachable = reachable;
                Q_EMIT reachabilityChanged(reachable);
            });
}

bool NetworkReachability::isReachable() const
{
    return mReachable;
}

} // namespace platform
