#include "platform/system/BusServices.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace platform {

QString BusServices::unavailableReason(const QDBusConnection &bus, const QString &service)
{
    if (!bus.isConnected())
        return QStringLiteral("no session bus (%1)").arg(bus.lastError().message());
    const QDBusConnectionInterface *daemon = bus.interface();
    if (daemon->isServiceRegistered(service))
        return {};
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    if (activatable.isValid() && activatable.value().contains(service))
        return {};
    return QStringLiteral("the session bus offers no %1").arg(service);
}

} // namespace platform
