#pragma once

#include "platform/network/NetworkReachability.h"

namespace platform {

// The back-end whose answers a test sets; it starts reachable.
class TestReachability final : public NetworkReachability
{
    Q_OBJECT
public:
    TestReachability() : NetworkReachability(true) {}
    QString name() const override { return QStringLiteral("test"); }

    void setReachable(bool reachable) { NetworkReachability::setReachable(reachable); }
};

} // namespace platform
