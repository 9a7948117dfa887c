#include "testsupport/AccessibleWidgets.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr int kCallTimeoutMs = 5000;
constexpr int kWalkBudget = 4000;
// Extents in the screen's coordinates.
constexpr uint kScreenCoordinates = 0;
// The state bit of an object that shows on the screen (a widget of a hidden
// page of a stack is in the tree as well).
constexpr uint kShowingState = 25;

} // namespace

AccessibleWidgets::AccessibleWidgets(const QString &busAddress, qint64 processId)
    : mConnectionName(QStringLiteral("accessible-widgets-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      mBus(QDBusConnection::connectToBus(busAddress, mConnectionName)),
      mProcessId(processId)
{
}

AccessibleWidgets::~AccessibleWidgets()
{
    QDBusConnection::disconnectFromBus(mConnectionName);
}

QString AccessibleWidgets::programService()
{
    if (!mService.isEmpty())
        return mService;
    const QDBusReply<QStringList> names = mBus.interface()->registeredServiceNames();
    for (const QString &name : names.value()) {
        if (!name.startsWith(u':'))
            continue;
        const QDBusReply<uint> owner = mBus.interface()->servicePid(name);
        // The program's own connection to the session bus answers too; the
        // one with the accessible objects has an application at the root.
        if (owner.isValid() && qint64(owner.value()) == mProcessId && !roleOf({ name, kRootPath }).isEmpty())
            mService = name;
    }
    return mService;
}

QList<AccessibleWidgets::Object> AccessibleWidgets::childrenOf(const Object &object)
{
    const QDBusMessage reply = mBus.call(QDBusMessage::createMethodCall(object.service, object.path, kAccessible, QStringLiteral("GetChildren")),
                                         QDBus::Block, kCallTimeoutMs);
    QList<Object> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const QDBusArgument references = reply.arguments().first().value<QDBusArgument>();
    references.beginArray();
    while (!references.atEnd()) {
        QString service;
        QDBusObjectPath path;
        references.beginStructure();
        references >> service >> path;
        references.endStructure();
        children.append({ service, path.path() });
    }
    references.endArray();
    return children;
}

QString AccessibleWidgets::nameOf(const Object &object)
{
    QDBusMessage get = QDBusMessage::createMethodCall(object.service, object.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kAccessible << QStringLiteral("Name");
    const QDBusMessage reply = mBus.call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

QString AccessibleWidgets::roleOf(const Object &object)
{
    const QDBusMessage reply = mBus.call(QDBusMessage::createMethodCall(object.service, object.path, kAccessible, QStringLiteral("GetRoleName")),
                                         QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() ? reply.arguments().first().toString() : QString();
}

bool AccessibleWidgets::isShowing(const Object &object)
{
    const QDBusMessage reply = mBus.call(QDBusMessage::createMethodCall(object.service, object.path, kAccessible, QStringLiteral("GetState")),
                                         QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    QList<uint> states;
    reply.arguments().first().value<QDBusArgument>() >> states;
    return !states.isEmpty() && (states.first() & (1u << kShowingState)) != 0;
}

QRect AccessibleWidgets::extentsOf(const Object &object)
{
    QDBusMessage get = QDBusMessage::createMethodCall(object.service, object.path, kComponent, QStringLiteral("GetExtents"));
    get << kScreenCoordinates;
    const QDBusMessage reply = mBus.call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QDBusArgument extents = reply.arguments().first().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    extents.beginStructure();
    extents >> x >> y >> width >> height;
    extents.endStructure();
    return QRect(x, y, width, height);
}

QList<AccessibleWidgets::Object> AccessibleWidgets::windows(const QString &title)
{
    const QString service = programService();
    QList<Object> matching;
    if (service.isEmpty())
        return matching;
    for (const Object &window : childrenOf({ service, kRootPath })) {
        if (title.isEmpty() || nameOf(window) == title)
            matching.append(window);
    }
    return matching;
}

void AccessibleWidgets::walk(const Object &object, const std::function<bool(const Object &)> &visit, int &budget)
{
    for (const Object &child : childrenOf(object)) {
        if (--budget < 0 || visit(child))
            return;
        walk(child, visit, budget);
    }
}

QRect AccessibleWidgets::find(const QString &windowTitle, const QString &name, const QString &role)
{
    QRect found;
    int budget = kWalkBudget;
    for (const Object &window : windows(windowTitle)) {
        walk(
            window, [&](const Object &object) {
                if (nameOf(object) != name || (!role.isEmpty() && roleOf(object) != role))
                    return false;
                const QRect extents = extentsOf(object);
                if (extents.width() > 0 && extents.height() > 0)
                    found = extents;
                return !found.isEmpty();
            },
            budget);
        if (!found.isEmpty())
            break;
    }
    return found;
}

QStringList AccessibleWidgets::describe(const QString &windowTitle)
{
    QStringList described;
    int budget = kWalkBudget;
    for (const Object &window : windows(windowTitle)) {
        described.append(roleOf(window) + QStringLiteral(": ") + nameOf(window));
        walk(
            window, [&](const Object &object) {
                described.append(QStringLiteral("  ") + roleOf(object) + QStringLiteral(": ") + nameOf(object));
                return false;
            },
            budget);
    }
    return described;
}
