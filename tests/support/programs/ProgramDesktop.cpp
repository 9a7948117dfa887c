#include "testsupport/ProgramDesktop.h"

#include "testsupport/AccessibilityBus.h"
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
    // Each run appends one line with its arguments joined by spaces. The log lies beside the
    // script, found through $0, which is where openedAddresses() looks for it.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/" + kOpenedFile.toLatin1() + "\"\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

const QString kDBusMenu = QStringLiteral("com.canonical.dbusmenu");

// The enabled items of a DBusMenu layout (ia{sv}av) that show, depth first:
// their labels and ids.
void collectShownItems(const QDBusArgument &layout, QList<std::pair<QString, int>> &items)
{
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    // DBusMenu leaves out properties that have their default value, so a missing "enabled" or
    // "visible" counts as true. Entries without a label, such as separators, are not listed, but
    // their children are still visited.
    if (properties.contains(QStringLiteral("label")) && properties.value(QStringLiteral("enabled"), true).toBool()
        && properties.value(QStringLiteral("visible"), true).toBool())
        items.append({ properties.value(QStringLiteral("label")).toString(), id });
    layout.beginArray();
    while (!layout.atEnd()) {
        // The children come as an array of variants, each wrapping another structure of the same
        // shape, hence the unwrapping before the recursion.
        QDBusVariant child;
        layout >> child;
        collectShownItems(child.variant().value<QDBusArgument>(), items);
    }
    layout.endArray();
    layout.endStructure();
}

} // namespace

ProgramDesktop::ProgramDesktop(QSize screen)
    : display(XvfbDisplay::Options { screen, {} }), windows(display.displayName())
{
    auto panel = std::make_unique<StatusNotifierWatcher>();
    // The service takes ownership of the panel in the next step; this plain pointer stays for
    // statusItems() and is valid as long as mPanelService lives.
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
    // An address where nothing listens, which keeps the programs off the machine's real system
    // bus.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    environment.insert(QStringLiteral("BROWSER"), mOpener.path() + QStringLiteral("/xdg-open"));
    environment.remove(QStringLiteral("DEFAULT_BROWSER"));
    // Depends on publishAccessibleWidgets() having been called first; an environment made earlier
    // lacks the variable.
    if (mAccessibilityService)
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return environment;
}

bool ProgramDesktop::publishAccessibleWidgets()
{
    // Created on the first call only; later calls just report whether it is still serving.
    if (!mAccessibilityService)
        mAccessibilityService = std::make_unique<BusService>(bus.address(), AccessibilityBus::kServiceName, AccessibilityBus::kObjectPath,
                                                             std::make_unique<AccessibilityBus>(bus.address()));
    return mAccessibilityService->isServing();
}

QStringList ProgramDesktop::openedAddresses() const
{
    QFile opened(mOpener.path() + QLatin1Char('/') + kOpenedFile);
    // The file appears with the first opening, so failing to open it is read as nothing opened
    // yet.
    if (!opened.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(opened.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ProgramDesktop::statusItems() const
{
    return mPanel->registeredStatusNotifierItems();
}

void ProgramDesktop::openStatusMenu(const std::function<void(const StatusMenu &)> &use) const
{
    const QStringList items = statusItems();
    if (items.isEmpty())
        return;
    const QString connectionName = QStringLiteral("panel-menu");
    {
        // The item registered last is used, and the part before the first slash is its bus name:
        // ":1.5/StatusNotifierItem" gives ":1.5". The surrounding block ends the menu's hold on
        // the connection before disconnectFromBus(), as Qt closes a connection only when no
        // QDBusConnection refers to it any more.
        StatusMenu menu { QDBusConnection::connectToBus(bus.address(), connectionName), items.last().section(u'/', 0, 0), {}, {} };
        QDBusMessage getMenu = QDBusMessage::createMethodCall(menu.item, QStringLiteral("/StatusNotifierItem"),
                                                              QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        getMenu << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage reply = menu.panel.call(getMenu);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            menu.path = reply.arguments().first().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
            QDBusMessage aboutToShow = QDBusMessage::createMethodCall(menu.item, menu.path, kDBusMenu, QStringLiteral("AboutToShow"));
            // Item 0 is the menu's root. The call gives the program the chance to fill the menu
            // before its layout is read; its answer is not needed.
            aboutToShow << 0;
            menu.panel.call(aboutToShow);
            QDBusMessage getLayout = QDBusMessage::createMethodCall(menu.item, menu.path, kDBusMenu, QStringLiteral("GetLayout"));
            // From the root, -1 for all levels and an empty list for all properties.
            getLayout << 0 << -1 << QStringList();
            const QDBusMessage layout = menu.panel.call(getLayout);
            // The reply holds the layout's revision first and the layout second, so two arguments
            // are needed.
            if (layout.type() == QDBusMessage::ReplyMessage && layout.arguments().size() > 1) {
                collectShownItems(layout.arguments().at(1).value<QDBusArgument>(), menu.shownItems);
                // Runs at most once, before openStatusMenu() returns and while the connection is
                // open. After any failure above it does not run, so callers start from the result
                // that stands for failure: an empty list or false.
                use(menu);
            }
        }
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

QStringList ProgramDesktop::statusMenuItems() const
{
    QStringList labels;
    openStatusMenu([&](const StatusMenu &menu) {
        for (const auto &[label, id] : menu.shownItems)
            labels.append(label);
    });
    return labels;
}

bool ProgramDesktop::chooseStatusMenuItem(const QString &title) const
{
    bool chosen = false;
    openStatusMenu([&](const StatusMenu &menu) {
        // The label must match exactly, and the first of several equal ones wins. A disabled or
        // hidden item is not in the list, so choosing it gives false.
        const auto item = std::find_if(menu.shownItems.cbegin(), menu.shownItems.cend(), [&](const auto &shown) { return shown.first == title; });
        if (item == menu.shownItems.cend())
            return;
        QDBusMessage event = QDBusMessage::createMethodCall(menu.item, menu.path, kDBusMenu, QStringLiteral("Event"));
        event << item->second << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << uint(QDateTime::currentSecsSinceEpoch());
        // A reply shows that the program took the click, not that the action behind it is
        // finished.
        chosen = menu.panel.call(event).type() == QDBusMessage::ReplyMessage;
    });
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
        // Looks at once the first time, when the timer is not yet valid, and then at most every
        // 250 ms, however often the event loop asks.
        if (sinceLook.isValid() && sinceLook.elapsed() < 250)
            return false;
        sinceLook.start();
        return isKeyHeld(keysym, modifiers);
    });
}

bool ProgramDesktop::pressKeyUntil(quint32 keysym, const QList<quint32> &modifierKeysyms, const std::function<bool()> &done,
                                   std::chrono::milliseconds afterEachPress)
{
    // Presses for about 20 seconds, but at least 5 times: 500 ms after each press gives 40
    // presses, 10 seconds would give 2 and so becomes 5. The interval must be at least 1 ms, as it
    // is the divisor.
    const int presses = int(std::max<qint64>(20 * 1000 / afterEachPress.count(), 5));
    // The condition is checked before each press, so nothing is pressed when it already holds, and
    // no further press follows once it does.
    for (int press = 0; press < presses && !done(); ++press) {
        windows.pressKey(keysym, modifierKeysyms);
        testsupport::processEventsUntil(done, afterEachPress);
    }
    return done();
}
