/*
 * Asks the session bus's watcher, in one blocking property read, whether a status item host is
 * registered; a missing bus or failed read counts as no.
 */
#include "platform/tray/StatusNotifierHost.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace platform {

namespace {

// Bounds how long a watcher that does not answer can block the caller.
constexpr int kAnswerTimeoutMs = 1000;

} // namespace

bool StatusNotifierHost::isRegistered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Properties.Get wraps its value in a variant, hence the two steps of unwrapping below.
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, kAnswerTimeoutMs);
    return reply.isValid() && reply.value().variant().toBool();
}

} // namespace platform
