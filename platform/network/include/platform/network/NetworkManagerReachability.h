#pragma once

#include "platform/network/NetworkReachability.h"

namespace platform {

// Reachability as NetworkManager tells it, through Qt's network information.
class NetworkManagerReachability final : public NetworkReachability
{
    Q_OBJECT
public:
    // Empty when NetworkManager answers on the system bus.
    static QString unavailableReason();

    NetworkManagerReachability();
    QString name() const override { return QStringLiteral("networkmanager"); }
};

} // namespace platform
