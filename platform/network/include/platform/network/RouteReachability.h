#pragma once

#include "platform/network/NetworkReachability.h"

#include <memory>

class QSocketNotifier;

namespace platform {

// Reachability as the kernel's routing table tells it: reachable while a
// default route (IPv4 or IPv6) exists. The table's changes arrive on a
// netlink socket; each one reads the table again.
class RouteReachability final : public NetworkReachability
{
    Q_OBJECT
public:
    // Empty when a netlink routing socket can be opened.
    static QString unavailableReason();

    RouteReachability();
    ~RouteReachability() override;
    QString name() const override { return QStringLiteral("route"); }

    // Whether the main routing table holds a default route now.
    static bool hasDefaultRoute();

private:
    void readChanges();

    int mSocket = -1;
    std::unique_ptr<QSocketNotifier> mNotifier;
};

} // namespace platform
