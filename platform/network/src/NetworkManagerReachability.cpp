/*
 * Follows the reachability that Qt's NetworkManager back-end reports: the current state is taken
 * once, and later changes arrive through a signal.
 */
#include "platform/network/NetworkManagerReachability.h"

#include <QNetworkInformation>

namespace platform {

namespace {

bool reaches(QNetworkInformation::Reachability reachability)
{
    // Unknown is what a back-end says before it knows: nothing is known to be down.
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

bool loadNetworkManager()
{
    return QNetworkInformation::loadBackendByName(u"networkmanager");
}

} // namespace

QString NetworkManagerReachability::unavailableReason()
{
    if (!loadNetworkManager())
        return QStringLiteral("NetworkManager does not answer on the system bus");
    return {};
}

NetworkManagerReachability::NetworkManagerReachability()
    : NetworkReachability(true)
{
    // Without the back-end the object keeps its starting value, reachable. Loading again after
    // unavailableReason() succeeded does no harm, as Qt then reports the back-end as loaded.
    if (!loadNetworkManager())
        return;
    QNetworkInformation *information = QNetworkInformation::instance();
    // No receiver can be connected yet, so this sets the starting state unnoticed.
    setReachable(reaches(information->reachability()));
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) { setReachable(reaches(reachability)); });
}

} // namespace platform
