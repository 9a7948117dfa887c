/*
 * Chooses the source of reachability, holds the one the program shares, and passes on its changes.
 * makeReachability() lists the candidates with a check and a factory for each, and
 * NullReachability takes over with the reason when none is loaded. The back-ends report through
 * setReachable().
 */
#include "platform/network/NetworkReachability.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"
#include "platform/network/NetworkManagerReachability.h"
#include "platform/network/NullReachability.h"
#include "platform/network/RouteReachability.h"
#include "platform/network/TestReachability.h"

namespace platform {

namespace {

std::unique_ptr<NetworkReachability> makeReachability()
{
    const QList<Backend<NetworkReachability>> backends = {
        { { QStringLiteral("networkmanager"), &NetworkManagerReachability::unavailableReason },
          [] { return std::make_unique<NetworkManagerReachability>(); } },
        { { QStringLiteral("route"), &RouteReachability::unavailableReason },
          [] { return std::make_unique<RouteReachability>(); } },
        // Only when named: a test's answers.
        { { QStringLiteral("test"), [] { return qEnvironmentVariable(backendOverrideVariable(QStringLiteral("reachability")).toLatin1().constData()) == QLatin1String("test") ? QString() : QStringLiteral("it serves tests only, when named"); } },
          [] { return std::make_unique<TestReachability>(); } },
    };
    return loadBackend<NetworkReachability>(QStringLiteral("reachability"), backends, [](const QString &reason) {
        return std::make_unique<NullReachability>(reason);
    });
}

SharedBackend<NetworkReachability> gSharedReachability(&makeReachability);

} // namespace

NetworkReachability &NetworkReachability::shared()
{
    return gSharedReachability.get();
}

// Replaces the shared object; a reference obtained from shared() earlier should not be kept across
// this call.
void NetworkReachability::setShared(std::unique_ptr<NetworkReachability> reachability)
{
    gSharedReachability.set(std::move(reachability));
}

// Back-ends may report as often as they like: a route that changes while another default route
// remains gives true again, and no signal follows. The value is stored before the signal, so
// receivers that ask see the new state.
void NetworkReachability::setReachable(bool reachable)
{
    if (reachable == mReachable)
        return;
    mReachable = reachable;
    Q_EMIT reachabilityChanged(reachable);
}

} // namespace platform
