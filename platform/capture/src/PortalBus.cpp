/*
 * Hands out D-Bus connections by name, with an empty name standing for the shared session bus
 * throughout: connect() turns an empty address into an empty name, of() resolves that to the
 * session bus, and disconnect() leaves it open.
 */
#include "PortalBus.h"

#include <QAtomicInt>
#include <QScopeGuard>

namespace platform {

QString PortalBus::connect(const QString &busAddress)
{
    if (busAddress.isEmpty())
        return {};
    static QAtomicInt next;
    // Two calls for one address get separate connections, so ending one leaves the other open: the
    // first name ends in 0, the next in 1.
    const QString name = QStringLiteral("pixmosa-portal-%1").arg(next.fetchAndAddRelaxed(1));
    QDBusConnection::connectToBus(busAddress, name);
    return name;
}

QDBusConnection PortalBus::of(const QString &connectionName)
{
    return connectionName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connectionName);
}

void PortalBus::disconnect(const QString &connectionName)
{
    if (!connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(connectionName);
}

QString PortalBus::ask(const QString &busAddress, const std::function<QString(const QDBusConnection &bus)> &check)
{
    const QString connectionName = connect(busAddress);
    // Runs after the answer has been built, and also when check throws.
    const auto disconnectAfter = qScopeGuard([&] { disconnect(connectionName); });
    return check(of(connectionName));
}

} // namespace platform
