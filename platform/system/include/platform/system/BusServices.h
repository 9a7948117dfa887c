#pragma once

#include <QString>

class QDBusConnection;

namespace platform {

// What the back-end loaders ask of a D-Bus bus before they choose a back-end
// that talks to a service on it.
class BusServices
{
public:
    // Why the bus cannot serve the service: no bus, or the service neither
    // runs on it nor can be started by it. Empty when it can.
    static QString unavailableReason(const QDBusConnection &bus, const QString &service);
};

} // namespace platform
