#include "testsupport/ProgramDesktop.h"

#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/StatusNotifierWatcher.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <optional>

namespace {

const QString kOpenedFile = QStringLiteral("opened");

// An xdg-open that only writes down what it was asked to open.
bool writeOpener(const QString &folder)
{
    QFile script(folder + QStringLiteral("/xdg-open"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/" + kOpenedFile.toLatin1() + "\"\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

const QString kDBusMenu = QStringLiteral("com.canonical.dbusmenu");

// The id of the enabled item of that label in a DBusMenu layout (ia{sv}av), depth first.
std::optional<int> itemLabelled(const QDBusArgument &layout, const QString &label)
{
    int id = 0;
    QVariantMap properties;
    std::optional<int> found;
    layout.beginStructure();
    layout >> id >> properties;
    if (properties.value(QStringLiteral("label")).toString() == label
        && properties.value(QStringLiteral("enabled"), true).toBool())
        found = id;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        if (const std::optional<int> inChild = itemLabelled(child.variant().value<QDBusArgument>(), label); !found)
            found = inChild;
    }
    layout.endArray();
    layout.endStructure();
    return found;
}

} // namespace

ProgramDesktop::ProgramDesktop(QSize screen)
    : display(XvfbDisplay::Options { screen, {} }), windows(display.displayName())
{
    auto panel = std::make_unique<StatusNotifierWatcher>();
    mPanel = panel.get();
    mPanelService = std::make_unique<BusService>(bus.address(), StatusNotifierWatcher::kServiceName,
                                                 StatusNotifierWatcher::kObjectPath, std::move(panel));
    mReady = mOpener.isValid() && writeOpener(mOpener.path()) && display.isRunning() && windows.startWindowManager()
        && mPanelService->isServing();
}

ProgramDesktop::~ProgramDesktop() = default;

QProcessEnvironment ProgramDesktop::environment(const QString &loggingRules) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.displayName()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    environment.insert(QStringLiteral("BROWSER"), mOpener.path() + QStringLiteral("/xdg-open"));
    environment.remove(QStringLiteral("DEFAULT_BROWSER"));
    return environment;
}

QStringList ProgramDesktop::openedAddresses() const
{
    QFile opened(mOpener.path() + QLatin1Char('/') + kOpenedFile);
    if (!opened.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(opened.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ProgramDesktop::statusItems() const
{
    return mPanel->registeredStatusNotifierItems();
}

bool ProgramDesktop::chooseStatusMenuItem(const QString &title) const
{
    const QStringList items = statusItems();
    if (items.isEmpty())
        return false;
    const QString connectionName = QStringLiteral("panel-menu");
    bool chosen = false;
    {
        const QDBusConnection panel = QDBusConnection::connectToBus(bus.address(), connectionName);
        const QString item = items.last().section(u'/', 0, 0);
        QDBusMessage getMenu = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                              QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        getMenu << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage menu = panel.call(getMenu);
        if (menu.type() == QDBusMessage::ReplyMessage && !menu.arguments().isEmpty()) {
            const QString path = menu.arguments().first().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
            QDBusMessage aboutToShow = QDBusMessage::createMethodCall(item, path, kDBusMenu, QStringLiteral("AboutToShow"));
            aboutToShow << 0;
            panel.call(aboutToShow);
            QDBusMessage getLayout = QDBusMessage::createMethodCall(item, path, kDBusMenu, QStringLiteral("GetLayout"));
            getLayout << 0 << -1 << QStringList();
            const QDBusMessage layout = panel.call(getLayout);
            const std::optional<int> id = layout.type() == QDBusMessage::ReplyMessage && layout.arguments().size() > 1
                ? itemLabelled(layout.arguments().at(1).value<QDBusArgument>(), title)
                : std::nullopt;
            if (id) {
                QDBusMessage event = QDBusMessage::createMethodCall(item, path, kDBusMenu, QStringLiteral("Event"));
                event << *id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0))
                      << uint(QDateTime::currentSecsSinceEpoch());
                chosen = panel.call(event).type() == QDBusMessage::ReplyMessage;
            }
        }
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return chosen;
}

bool ProgramDesktop::isKeyHeld(quint32 keysym, quint16 modifiers)
{
    return windows.isKeyHeldElsewhere(keysym, modifiers);
}

bool ProgramDesktop::waitUntilKeyHeld(quint32 keysym, quint16 modifiers)
{
    QElapsedTimer sinceLook;
    return testsupport::processEventsUntil([&] {
        if (sinceLook.isValid() && sinceLook.elapsed() < 250)
            return false;
        sinceLook.start();
        return isKeyHeld(keysym, modifiers);
    });
}

bool ProgramDesktop::pressKeyUntil(quint32 keysym, const QList<quint32> &modifierKeysyms, const std::function<bool()> &done,
                                   std::chrono::milliseconds afterEachPress)
{
    const int presses = int(std::max<qint64>(20 * 1000 / afterEachPress.count(), 5));
    for (int press = 0; press < presses && !done(); ++press) {
        windows.pressKey(keysym, modifierKeysyms);
        testsupport::processEventsUntil(done, afterEachPress);
    }
    return done();
}
