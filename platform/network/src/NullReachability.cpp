/*
 * Stands in when the network's state cannot be told: it starts as reachable and logs the reason
 * once.
 */
#include "platform/network/NullReachability.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReachability, "pixmosa.platform.reachability")

namespace platform {

NullReachability::NullReachability(const QString &reason)
    : NetworkReachability(true)
{
    qCInfo(lcReachability) << "whether the network can be reached cannot be told, so it counts as reachable:" << reason;
}

} // namespace platform
