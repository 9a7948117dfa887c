#include "platform/capture/GlobalHotKeysPortal.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/GlobalHotKeysFallback.h"
#include "platform/system/KeyTranslation.h"
#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PortalAnswer.h"
#include "testsupport/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

using platform::GlobalHotKeys;
using platform::GlobalHotKeysPortal;
using platform::KeyTranslation;

namespace {

struct PortalShortcutEntry
{
    QString id;
    QVariantMap properties;
    bool operator==(const PortalShortcutEntry &) const = default;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcutEntry &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcutEntry &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcutEntry)

namespace {

const QString kFakePortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The desktop portal's GlobalShortcuts as a test sets it up: sessions, the
// binds it is asked for (answered with bindCode), the shortcuts it lists
// (those asked for, with the trigger the test gives the desktop, none for a
// key the desktop left unbound), and Activated and ShortcutsChanged sent on
// the test's request. Without the interface it answers only the properties'
// error, as a portal whose desktop back-end lacks it.
class FakeGlobalShortcutsPortal : public QDBusVirtualObject
{
public:
    bool hasInterface = true;
    uint bindCode = 0;
    // The desktop's trigger for each preferred one; a preferred trigger not
    // named here is bound as it is, one named with an empty text not at all.
    QMap<QString, QString> desktopTriggers;

    QList<QList<PortalShortcutEntry>> binds() const
    {
        QMutexLocker lock(&mMutex);
        return mBinds;
    }
    QStringList closedSessions() const
    {
        QMutexLocker lock(&mMutex);
        return mClosed;
    }
    QString lastSession() const
    {
        QMutexLocker lock(&mMutex);
        return mSession;
    }

    void activate(const QString &shortcutId, const QString &session)
    {
        QDBusMessage activated = QDBusMessage::createSignal(kFakePortalPath, GlobalHotKeysPortal::kInterface, QStringLiteral("Activated"));
        activated << QVariant::fromValue(QDBusObjectPath(session)) << shortcutId << qulonglong(1) << QVariantMap();
        connection().send(activated);
    }

    void changeShortcuts(const QList<PortalShortcutEntry> &shortcuts)
    {
        QDBusMessage changed = QDBusMessage::createSignal(kFakePortalPath, GlobalHotKeysPortal::kInterface, QStringLiteral("ShortcutsChanged"));
        changed << QVariant::fromValue(QDBusObjectPath(lastSession())) << QVariant::fromValue(shortcuts);
        connection().send(changed);
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &bus) override
    {
        QMutexLocker lock(&mMutex);
        mBus = bus;
        QDBusConnection(bus).send(answer(message, bus));
        return true;
    }

private:
    QDBusConnection connection() const
    {
        QMutexLocker lock(&mMutex);
        return *mBus;
    }

    QDBusMessage answer(const QDBusMessage &message, const QDBusConnection &bus)
    {
        const QVariantList arguments = message.arguments();
        if (message.interface() == QStringLiteral("org.freedesktop.DBus.Properties")) {
            if (!hasInterface || arguments.value(0).toString() != GlobalHotKeysPortal::kInterface)
                return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), QStringLiteral("No such interface"));
            return message.createReply(QVariant::fromValue(QDBusVariant(uint(1))));
        }
        if (message.interface() == QStringLiteral("org.freedesktop.portal.Session")) {
            mClosed.append(message.path());
            return message.createReply();
        }
        if (!hasInterface || message.interface() != GlobalHotKeysPortal::kInterface)
            return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), message.member());
        const QVariantMap options = qdbus_cast<QVariantMap>(arguments.last());
        const QString member = message.member();
        if (member == QStringLiteral("CreateSession")) {
            mSession = portalObjectPath(message, QStringLiteral("session"), options.value(QStringLiteral("session_handle_token")).toString());
            return message.createReply(QVariant::fromValue(answerPortalRequest(message, bus, options, 0, { { QStringLiteral("session_handle"), mSession } }, this)));
        }
        if (member == QStringLiteral("BindShortcuts")) {
            QList<PortalShortcutEntry> shortcuts;
            arguments.value(1).value<QDBusArgument>() >> shortcuts;
            mBinds.append(shortcuts);
            return message.createReply(QVariant::fromValue(answerPortalRequest(message, bus, options, bindCode, {}, this)));
        }
        if (member == QStringLiteral("ListShortcuts")) {
            const QVariantMap results { { QStringLiteral("shortcuts"), QVariant::fromValue(bound()) } };
            return message.createReply(QVariant::fromValue(answerPortalRequest(message, bus, options, 0, results, this)));
        }
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
    }

    QList<PortalShortcutEntry> bound() const
    {
        QList<PortalShortcutEntry> shortcuts;
        for (const PortalShortcutEntry &asked : mBinds.value(mBinds.size() - 1)) {
            const QString preferred = asked.properties.value(QStringLiteral("preferred_trigger")).toString();
            const QString trigger = desktopTriggers.value(preferred, preferred);
            if (!trigger.isEmpty())
                shortcuts.append({ asked.id,
                                   { { QStringLiteral("description"), asked.properties.value(QStringLiteral("description")) },
                                     { QStringLiteral("trigger_description"), trigger } } });
        }
        return shortcuts;
    }

    mutable QMutex mMutex;
    std::optional<QDBusConnection> mBus;
    QList<QList<PortalShortcutEntry>> mBinds;
    QStringList mClosed;
    QString mSession;
};

// Stored key codes.
constexpr int kPortalAKey = 0;
constexpr int kPortalFourKey = 21;
constexpr quint32 kPortalShiftCommand = KeyTranslation::kShiftKeyMask | KeyTranslation::kCommandKeyMask;
constexpr quint32 kPortalOptionControl = KeyTranslation::kAlternateKeyMask | KeyTranslation::kControlKeyMask;

PortalShortcutEntry asked(int id, const QString &description, const QString &trigger)
{
    return { QStringLiteral("hotkey-%1").arg(id),
             { { QStringLiteral("description"), description }, { QStringLiteral("preferred_trigger"), trigger } } };
}

class PortalHotKeys : public ::testing::Test
{
protected:
    PortalHotKeys()
    {
        qDBusRegisterMetaType<PortalShortcutEntry>();
        qDBusRegisterMetaType<QList<PortalShortcutEntry>>();
    }

    // Serves the fake portal before the hot keys connect.
    void serve()
    {
        hotKeys.reset();
        service.reset();
        bindingsChanges = 0;
        auto object = std::make_unique<FakeGlobalShortcutsPortal>();
        portal = object.get();
        configure(*portal);
        service = std::make_unique<BusService>(bus.address(), GlobalHotKeysPortal::kServiceName, kFakePortalPath, std::move(object));
        ASSERT_TRUE(service->isServing());
        hotKeys = std::make_unique<GlobalHotKeysPortal>(bus.address());
        hotKeys->setHandler([this](int id) {
            pressed.append(id);
            onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        hotKeys->setBindingsHandler([this] { ++bindingsChanges; });
    }

    // Waits for the bindings to change n times in all.
    bool bindingsChanged(int n) const
    {
        return testsupport::processEventsUntil([&] { return bindingsChanges >= n; });
    }

    std::function<void(FakeGlobalShortcutsPortal &)> configure = [](FakeGlobalShortcutsPortal &) {};
    PrivateBus bus;
    std::unique_ptr<BusService> service;
    FakeGlobalShortcutsPortal *portal = nullptr;
    std::unique_ptr<GlobalHotKeysPortal> hotKeys;
    QList<int> pressed;
    bool onMainThread = true;
    int bindingsChanges = 0;
};

} // namespace

TEST_F(PortalHotKeys, TheKeysOfOneTurnAreBoundTogetherAndWhatTheDesktopBoundIsReported)
{
    configure = [](FakeGlobalShortcutsPortal &fake) { fake.desktopTriggers = { { QStringLiteral("CTRL+SHIFT+4"), QStringLiteral("Ctrl+Shift+4") } }; };
    serve();
    ASSERT_FALSE(hotKeys->registerHotKey(4, kPortalFourKey, kPortalShiftCommand, QStringLiteral("Capture Area")));
    ASSERT_FALSE(hotKeys->registerHotKey(9, kPortalAKey, kPortalOptionControl, QStringLiteral("Stop Recording")));
    // Nothing is bound before the desktop answers.
    EXPECT_EQ(hotKeys->bindings().triggers, (QMap<int, QString>()));
    EXPECT_FALSE(hotKeys->bindings().problem.isEmpty());

    ASSERT_TRUE(bindingsChanged(1));
    ASSERT_EQ(portal->binds().size(), 1);
    EXPECT_EQ(portal->binds().first(), (QList<PortalShortcutEntry> { asked(4, QStringLiteral("Capture Area"), QStringLiteral("CTRL+SHIFT+4")), asked(9, QStringLiteral("Stop Recording"), QStringLiteral("ALT+LOGO+a")) }));
    const GlobalHotKeys::Bindings bindings = hotKeys->bindings();
    EXPECT_EQ(bindings.heldBy, hotKeys->name());
    EXPECT_EQ(bindings.triggers, (QMap<int, QString> { { 4, QStringLiteral("Ctrl+Shift+4") }, { 9, QStringLiteral("ALT+LOGO+a") } }));
    EXPECT_EQ(bindings.problem, QString());
}

TEST_F(PortalHotKeys, ActivationReachesTheHandlerOnTheMainThreadFromTheSessionInForceOnly)
{
    serve();
    ASSERT_FALSE(hotKeys->registerHotKey(4, kPortalFourKey, kPortalShiftCommand, QStringLiteral("Capture Area")));
    ASSERT_TRUE(bindingsChanged(1));
    const QString first = portal->lastSession();
    portal->activate(QStringLiteral("hotkey-4"), first);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return pressed.size() == 1; }));

    // Another key binds everything anew in a session of its own; the old one is closed.
    ASSERT_FALSE(hotKeys->registerHotKey(5, kPortalAKey, kPortalShiftCommand, QStringLiteral("Capture Window")));
    ASSERT_TRUE(bindingsChanged(2));
    // The close is told the portal without waiting for its answer.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return portal->closedSessions() == QStringList { first }; }))
        << qPrintable(portal->closedSessions().join(u' '));
    EXPECT_EQ(portal->binds().last().size(), 2);
    const QString second = portal->lastSession();
    ASSERT_NE(second, first);
    portal->activate(QStringLiteral("hotkey-4"), first);
    portal->activate(QStringLiteral("hotkey-7"), second);
    portal->activate(QStringLiteral("hotkey-5"), second);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return pressed.size() == 2; }));
    EXPECT_EQ(pressed, (QList<int> { 4, 5 }));
    EXPECT_TRUE(onMainThread);

    // Letting every key go closes the session and leaves nothing bound.
    hotKeys->unregisterAll();
    ASSERT_TRUE(bindingsChanged(3));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return portal->closedSessions() == QStringList { first, second }; }))
        << qPrintable(portal->closedSessions().join(u' '));
    EXPECT_EQ(hotKeys->bindings().triggers, (QMap<int, QString>()));
}

TEST_F(PortalHotKeys, ABindTheUserCancelsOrTheDesktopRefusesSaysWhy)
{
    struct Case
    {
        uint code;
        const char *reason;
    };
    for (const Case &c : { Case { 1, "cancelled" }, Case { 2, "refused" } }) {
        SCOPED_TRACE(c.reason);
        configure = [&](FakeGlobalShortcutsPortal &fake) { fake.bindCode = c.code; };
        serve();
        ASSERT_FALSE(hotKeys->registerHotKey(4, kPortalFourKey, kPortalShiftCommand, QStringLiteral("Capture Area")));
        ASSERT_TRUE(bindingsChanged(1));
        const GlobalHotKeys::Bindings bindings = hotKeys->bindings();
        EXPECT_TRUE(bindings.triggers.isEmpty());
        EXPECT_TRUE(bindings.problem.contains(QLatin1String(c.reason))) << bindings.problem.toStdString();
    }
}

TEST_F(PortalHotKeys, KeysTheDesktopLeftUnboundOrTheUserChangedAreReported)
{
    // The desktop leaves key 5 without a trigger.
    configure = [](FakeGlobalShortcutsPortal &fake) { fake.desktopTriggers = { { QStringLiteral("CTRL+SHIFT+a"), QString() } }; };
    serve();
    ASSERT_FALSE(hotKeys->registerHotKey(4, kPortalFourKey, kPortalShiftCommand, QStringLiteral("Capture Area")));
    ASSERT_FALSE(hotKeys->registerHotKey(5, kPortalAKey, kPortalShiftCommand, QStringLiteral("Capture Window")));
    ASSERT_TRUE(bindingsChanged(1));
    EXPECT_EQ(hotKeys->bindings().triggers, (QMap<int, QString> { { 4, QStringLiteral("CTRL+SHIFT+4") } }));
    EXPECT_TRUE(hotKeys->bindings().problem.contains(QStringLiteral("1 of the 2"))) << hotKeys->bindings().problem.toStdString();

    // The user gives key 5 a trigger in the desktop's settings.
    portal->changeShortcuts({ { QStringLiteral("hotkey-4"), { { QStringLiteral("trigger_description"), QStringLiteral("Meta+4") } } },
                              { QStringLiteral("hotkey-5"), { { QStringLiteral("trigger_description"), QStringLiteral("Meta+W") } } } });
    ASSERT_TRUE(bindingsChanged(2));
    EXPECT_EQ(hotKeys->bindings().triggers,
              (QMap<int, QString> { { 4, QStringLiteral("Meta+4") }, { 5, QStringLiteral("Meta+W") } }));
    EXPECT_EQ(hotKeys->bindings().problem, QString());
}

TEST_F(PortalHotKeys, APortalWithoutGlobalShortcutsCannotServe)
{
    EXPECT_NE(GlobalHotKeysPortal::unavailableReason(bus.address()), QString());
    configure = [](FakeGlobalShortcutsPortal &fake) { fake.hasInterface = false; };
    serve();
    const QString reason = GlobalHotKeysPortal::unavailableReason(bus.address());
    EXPECT_TRUE(reason.contains(GlobalHotKeysPortal::kInterface)) << reason.toStdString();
    configure = [](FakeGlobalShortcutsPortal &) {};
    serve();
    EXPECT_EQ(GlobalHotKeysPortal::unavailableReason(bus.address()), QString());
}

TEST_F(PortalHotKeys, AKeyWithoutANameIsRefusedAtOnce)
{
    serve();
    EXPECT_EQ(hotKeys->registerHotKey(4, 4000, kPortalShiftCommand, QStringLiteral("Capture Area")).code(), platform::kCaptureUnsupported);
}

namespace {

// The back-end next in the order: what it was asked to hold, and a press of its own.
class NextHotKeys : public GlobalHotKeys
{
public:
    QMap<int, QString> held;
    std::function<void(int)> press;

    QString name() const override { return QStringLiteral("next"); }
    void setHandler(std::function<void(int)> handler) override { press = std::move(handler); }
    platform::Error registerHotKey(int id, int, quint32, const QString &description) override
    {
        held.insert(id, description);
        return {};
    }
    void unregisterHotKey(int id) override { held.remove(id); }
    void unregisterAll() override { held.clear(); }
};

} // namespace

// Keys the portal binds stay with it; keys it refuses after the fact (the
// user cancels the dialog, the desktop refuses the bind) go, all of them, to
// the back-end next in the order, made with the refusal, whose presses reach
// the handler and whose bindings are reported from then on.
TEST_F(PortalHotKeys, KeysThePortalRefusesGoToTheNextBackEnd)
{
    struct Case
    {
        uint code;
        const char *refusal; // none: the portal keeps them
    };
    for (const Case &c : { Case { 0, nullptr }, Case { 1, "cancelled" }, Case { 2, "refused" } }) {
        SCOPED_TRACE(c.code);
        configure = [&](FakeGlobalShortcutsPortal &fake) { fake.bindCode = c.code; };
        serve();
        NextHotKeys *next = nullptr;
        QString refusal;
        platform::GlobalHotKeysFallback fallback(std::move(hotKeys), [&](const QString &why) {
            refusal = why;
            auto made = std::make_unique<NextHotKeys>();
            next = made.get();
            return made;
        });
        QList<int> pressed;
        fallback.setHandler([&](int id) { pressed.append(id); });
        fallback.setBindingsHandler([this] { ++bindingsChanges; });
        ASSERT_FALSE(fallback.registerHotKey(4, kPortalFourKey, kPortalShiftCommand, QStringLiteral("Capture Area")));
        ASSERT_FALSE(fallback.registerHotKey(9, kPortalAKey, kPortalOptionControl, QStringLiteral("Stop Recording")));

        if (!c.refusal) {
            ASSERT_TRUE(bindingsChanged(1));
            EXPECT_EQ(next, nullptr);
            EXPECT_EQ(fallback.bindings().heldBy, fallback.name());
            EXPECT_EQ(fallback.bindings().triggers.size(), 2);
            continue;
        }
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return next != nullptr; }));
        EXPECT_TRUE(refusal.contains(QLatin1String(c.refusal))) << qPrintable(refusal);
        EXPECT_EQ(next->held, (QMap<int, QString> { { 4, QStringLiteral("Capture Area") }, { 9, QStringLiteral("Stop Recording") } }));
        EXPECT_EQ(fallback.bindings().heldBy, QStringLiteral("next"));
        EXPECT_EQ(fallback.name(), QStringLiteral("next"));
        const int changesBefore = bindingsChanges;
        ASSERT_TRUE(next->press);
        next->press(9);
        EXPECT_EQ(pressed, QList<int> { 9 });
        // Keys changed later go to the next back-end alone.
        fallback.unregisterHotKey(4);
        EXPECT_EQ(next->held.keys(), QList<int> { 9 });
        EXPECT_GE(changesBefore, 1) << "the move was reported";
        EXPECT_EQ(portal->binds().size(), 1) << "the portal was asked once";
    }
}
