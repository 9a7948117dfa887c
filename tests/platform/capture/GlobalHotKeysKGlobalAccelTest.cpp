/*
 * Runs GlobalHotKeysKGlobalAccel against KDE's real shortcut daemon, on a private bus and an Xvfb
 * server. A registration goes over the bus to the daemon, which grabs the key on the X server.
 * TestDesktop presses keys there, and the presses come back over the bus to the handler, which
 * collects the ids. Everything arrives through the event loop, so the tests wait with
 * processEventsUntil.
 */
#include "platform/capture/GlobalHotKeysKGlobalAccel.h"

#include "platform/capture/CaptureError.h"
#include "platform/system/KeyTranslation.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XKeysyms.h"
#include "testsupport/XvfbDisplay.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using platform::GlobalHotKeys;
using platform::GlobalHotKeysKGlobalAccel;
using platform::KeyTranslation;

namespace {

const QString kKdeDaemon = QStringLiteral("/usr/bin/kglobalaccel5");

// Stored key codes.
constexpr int kKdeFourKey = 21;
constexpr int kKdeFiveKey = 23;
// The service's X11 key handling cannot tell Shift with a digit: the tests keep to other modifiers.
constexpr quint32 kKdeOptionCommand = KeyTranslation::kAlternateKeyMask | KeyTranslation::kCommandKeyMask;

// KDE's own shortcut service, as a Plasma session runs it, on a bus and an X
// server of the test's own, with its settings in a folder of its own: it
// grabs the keys it is given on the X server and tells of their presses.
class KdeShortcutService
{
public:
    // Both the bus and the X server must be running already, as the daemon connects to them on
    // starting.
    KdeShortcutService(const QString &busAddress, const QByteArray &display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // HOME and the XDG folders all lie in the temporary folder, so the user's own shortcuts
        // are neither read nor changed.
        environment.insert(QStringLiteral("HOME"), mHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), mHome.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), mHome.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), mHome.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mHome.path());
        // Removed so that the session around the test run does not reach the daemon.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
        mDaemon.setProcessEnvironment(environment);
        mDaemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mDaemon.start(kKdeDaemon, {});
        // A second connection, used to watch for the service's name and to call it as the settings
        // would.
        mBus = QDBusConnection::connectToBus(busAddress, QStringLiteral("kde-shortcut-service-watch"));
    }

    ~KdeShortcutService()
    {
        mDaemon.terminate();
        // Gives the daemon ten seconds to end by itself. The wait after kill() makes sure it is
        // gone before its folder is removed; it returns at once if the daemon has already ended.
        if (!mDaemon.waitForFinished(10000))
            mDaemon.kill();
        mDaemon.waitForFinished();
        // Qt keeps connections by name, so without this the next test's connectToBus would get
        // this one, to a bus that is gone.
        QDBusConnection::disconnectFromBus(QStringLiteral("kde-shortcut-service-watch"));
    }

    // Whether the service took its name on the bus.
    bool waitUntilServing()
    {
        // Also ends the wait when the daemon has quit, which would otherwise use up the whole
        // minute. The state check at the end then tells the two outcomes apart.
        const auto settled = [&] {
            return mBus.interface()->isServiceRegistered(GlobalHotKeysKGlobalAccel::kServiceName).value()
                || mDaemon.state() == QProcess::NotRunning;
        };
        return mDaemon.waitForStarted() && testsupport::processEventsUntil(settled, std::chrono::minutes(1))
            && mDaemon.state() == QProcess::Running;
    }

    // Sets the keys of another component's action, as the desktop's shortcut settings do.
    void setKeysInSettings(const QStringList &action, const QList<int> &keys)
    {
        QDBusMessage set = QDBusMessage::createMethodCall(GlobalHotKeysKGlobalAccel::kServiceName, QStringLiteral("/kglobalaccel"),
                                                          QStringLiteral("org.kde.KGlobalAccel"), QStringLiteral("setForeignShortcut"));
        // The action is four strings: the program's id, the hot key's id after "hotkey-", the
        // program's name and the label given on registering.
        set << action << QVariant::fromValue(keys);
        mBus.call(set);
    }

private:
    QTemporaryDir mHome;
    QProcess mDaemon;
    // QDBusConnection has no default constructor, so this holds an unconnected one until the
    // constructor body replaces it.
    QDBusConnection mBus { QString() };
};

class KdeHotKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kKdeDaemon)) << "scripts/install-deps installs libkf5globalaccel-bin";
        ASSERT_TRUE(display.isRunning());
        ASSERT_TRUE(desktop.isConnected());
        // Registering needs the service's name on the bus, so hotKeys is created only after this.
        ASSERT_TRUE(service.waitUntilServing());
        hotKeys = std::make_unique<GlobalHotKeysKGlobalAccel>(bus.address(), QStringLiteral("pixmosa-test"));
        hotKeys->setHandler([this](int id) {
            pressed.append(id);
            // Once false it stays false, so one call on a wrong thread is enough to fail the
            // check.
            onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        hotKeys->setBindingsHandler([this] { ++bindingsChanges; });
    }

    // count is the total since the test began, not the presses of this call, as pressed is never
    // cleared.
    bool pressAndHear(quint32 keysym, const QList<quint32> &modifiers, qsizetype count)
    {
        desktop.pressKey(keysym, modifiers);
        return testsupport::processEventsUntil([&] { return pressed.size() >= count; });
    }

    // The order matters: the service is built from the addresses of the bus and the display, and
    // on teardown hotKeys goes first, while the daemon still runs.
    XvfbDisplay display;
    TestDesktop desktop { display.displayName() };
    PrivateBus bus;
    KdeShortcutService service { bus.address(), display.displayName() };
    std::unique_ptr<GlobalHotKeysKGlobalAccel> hotKeys;
    QList<int> pressed;
    bool onMainThread = true;
    int bindingsChanges = 0;
};

} // namespace

TEST_F(KdeHotKeys, ABoundKeyIsReportedAndItsPressReachesTheHandlerOnTheMainThread)
{
    EXPECT_EQ(GlobalHotKeysKGlobalAccel::unavailableReason(bus.address()), QString());
    // An Error that is false means success, so ASSERT_FALSE checks that the key was granted.
    ASSERT_FALSE(hotKeys->registerHotKey(4, kKdeFourKey, kKdeOptionCommand, QStringLiteral("Capture Area")));
    ASSERT_FALSE(hotKeys->registerHotKey(5, kKdeFiveKey, KeyTranslation::kCommandKeyMask, QStringLiteral("Capture Window")));
    const GlobalHotKeys::Bindings bindings = hotKeys->bindings();
    EXPECT_EQ(bindings.heldBy, hotKeys->name());
    // The triggers are the service's view of the keys: the Command mask arrives as Ctrl and the
    // Alternate mask as Alt.
    EXPECT_EQ(bindings.triggers, (QMap<int, QString> { { 4, QStringLiteral("Ctrl+Alt+4") }, { 5, QStringLiteral("Ctrl+5") } }));
    EXPECT_EQ(bindings.problem, QString());

    ASSERT_TRUE(pressAndHear(kXk4, { kXkControlL, kXkAltL }, 1));
    ASSERT_TRUE(pressAndHear(kXk5, { kXkControlL }, 2));
    EXPECT_EQ(pressed, (QList<int> { 4, 5 }));
    EXPECT_TRUE(onMainThread);

    // A key let go is no longer held: the next press heard is the other key's.
    hotKeys->unregisterHotKey(4);
    // Not waited for, since nothing should be heard. If the key were still held, its 4 would take
    // the place of the last 5 in the list.
    desktop.pressKey(kXk4, { kXkControlL, kXkAltL });
    ASSERT_TRUE(pressAndHear(kXk5, { kXkControlL }, 3));
    EXPECT_EQ(pressed, (QList<int> { 4, 5, 5 }));
    EXPECT_EQ(hotKeys->bindings().triggers, (QMap<int, QString> { { 5, QStringLiteral("Ctrl+5") } }));
}

TEST_F(KdeHotKeys, ACombinationAnotherActionHoldsIsRefusedAndReported)
{
    GlobalHotKeysKGlobalAccel other(bus.address(), QStringLiteral("other-program"));
    // Stands for another program on the same service that took the combination first.
    ASSERT_FALSE(other.registerHotKey(1, kKdeFourKey, kKdeOptionCommand, QStringLiteral("Something else")));

    EXPECT_EQ(hotKeys->registerHotKey(4, kKdeFourKey, kKdeOptionCommand, QStringLiteral("Capture Area")).code(), platform::kCaptureKeyHeldElsewhere);
    const GlobalHotKeys::Bindings bindings = hotKeys->bindings();
    EXPECT_TRUE(bindings.triggers.isEmpty());
    EXPECT_FALSE(bindings.problem.isEmpty());

    // The user gives the action a key in the desktop's settings; it is reported and works.
    const int metaFour = QKeyCombination(Qt::MetaModifier, Qt::Key_4).toCombined();
    service.setKeysInSettings({ QStringLiteral("pixmosa-test"), QStringLiteral("hotkey-4"), QStringLiteral("pixmosa-test"), QStringLiteral("Capture Area") },
                              { metaFour });
    // The change is made outside hotKeys, so it becomes known through a signal, and bindings() is
    // read after that.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return bindingsChanges >= 1; }));
    EXPECT_EQ(hotKeys->bindings().triggers, (QMap<int, QString> { { 4, QStringLiteral("Meta+4") } }));
    EXPECT_EQ(hotKeys->bindings().problem, QString());
}

TEST(KdeHotKeysWithoutTheService, ABusWithoutTheRunningServiceCannotServe)
{
    PrivateBus bus;
    // Two ways of being unavailable: a bus that answers but has no such service, and an address
    // with no bus behind it.
    EXPECT_NE(GlobalHotKeysKGlobalAccel::unavailableReason(bus.address()), QString());
    EXPECT_NE(GlobalHotKeysKGlobalAccel::unavailableReason(QStringLiteral("unix:path=/nonexistent/bus")), QString());
}
