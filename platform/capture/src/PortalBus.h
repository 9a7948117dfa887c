#pragma once

#include <QDBusConnection>
#include <QString>
#include <functional>

namespace platform {

// The bus the desktop portal's back-ends talk over: the session bus, or a bus
// of a given address on a connection of the back-end's own (a test's private
// bus).
class PortalBus
{
public:
    // A connection of its own to the bus of that address, by its name; empty
    // for the session bus when the address is empty.
    static QString connect(const QString &busAddress);
    // The connection of that name, or the session bus for an empty one.
    static QDBusConnection of(const QString &connectionName);
    // Ends a connection that connect() made.
    static void disconnect(const QString &connectionName);
    // The answer of check about the bus of that address (the session bus
    // when it is empty), asked on a connection made for it.
    static QString ask(const QString &busAddress, const std::function<QString(const QDBusConnection &bus)> &check);
};

} // namespace platform
