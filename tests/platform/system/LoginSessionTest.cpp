#include "platform/system/LoginSession.h"
#include "platform/system/SleepWatch.h"

#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/NoDesktop.h"
#include "testsupport/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <gtest/gtest.h>

namespace {

const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_32");

// The login manager's manager object and the one session of this test's
// process, whose Active property the test switches.
class FakeLogind : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        {
            QMutexLocker lock(&mMutex);
            mConnection = std::make_unique<QDBusConnection>(connection);
        }
        if (message.member() == QStringLiteral("GetSessionByPID")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(kSessionPath))));
            return true;
        }
        if (message.path() == kSessionPath && message.member() == QStringLiteral("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(active()))));
            return true;
        }
        return false;
    }

    bool active() const
    {
        QMutexLocker lock(&mMutex);
        return mActive;
    }

    // Switches the session and announces it, as logind does: in the changed
    // properties, or only as invalidated.
    void setActive(bool active, bool invalidatedOnly)
    {
        QMutexLocker lock(&mMutex);
        mActive = active;
        QDBusMessage signal = QDBusMessage::createSignal(kSessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        QVariantMap changed;
        QStringList invalidated;
        if (invalidatedOnly)
            invalidated << QStringLiteral("Active");
        else
            changed.insert(QStringLiteral("Active"), active);
        signal << QStringLiteral("org.freedesktop.login1.Session") << changed << invalidated;
        mConnection->send(signal);
    }

    // Announces sleep (true) or the wake after it (false), as logind does.
    void prepareForSleep(bool sleeping)
    {
        QMutexLocker lock(&mMutex);
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << sleeping;
        mConnection->send(signal);
    }

private:
    mutable QMutex mMutex;
    bool mActive = true;
    std::unique_ptr<QDBusConnection> mConnection;
};

// A match rule is sent to the bus without waiting for its answer, and the bus
// may read the fake's next signal before it: a call answered by the bus over
// the same connection comes back only after the rules sent before it apply.
// Qt also holds back what the system bus delivers until the event loop first
// runs, and a signal that comes while it lets go may pass one held back.
void waitUntilTheBusAppliesOurMatches()
{
    QCoreApplication::processEvents();
    QDBusConnection::systemBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));
}

} // namespace

// The session is followed over the system bus, which a process connects to
// once: each case runs in a process of its own (FRESH_PROCESS in CMakeLists.txt).
TEST(LoginSession, FollowsTheSessionsSwitchesAwayAndBack)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSystemBus();
    auto owned = std::make_unique<FakeLogind>();
    FakeLogind *logind = owned.get();
    BusService service(bus.address(), QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       std::move(owned));
    ASSERT_TRUE(service.isServing());

    QList<bool> changes;
    const std::unique_ptr<platform::LoginSession> session
        = platform::LoginSession::forThisProcess([&](bool active) { changes << active; });
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->objectPath(), kSessionPath);
    EXPECT_TRUE(session->isActive());
    waitUntilTheBusAppliesOurMatches();

    logind->setActive(false, false);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return changes.size() == 1; }));
    EXPECT_FALSE(session->isActive());
    logind->setActive(true, true);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes, (QList<bool> { false, true }));
    EXPECT_TRUE(session->isActive());
}

TEST(LoginSession, SleepAndWakeAreToldAsTheLoginManagerAnnouncesThem)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSystemBus();
    auto owned = std::make_unique<FakeLogind>();
    FakeLogind *logind = owned.get();
    BusService service(bus.address(), QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       std::move(owned));
    ASSERT_TRUE(service.isServing());
    // The fake learns its connection from the first call it answers.
    ASSERT_NE(platform::LoginSession::forThisProcess({}), nullptr);

    QList<bool> told;
    const std::unique_ptr<platform::SleepWatch> watch = platform::SleepWatch::start([&](bool sleeping) { told << sleeping; });
    ASSERT_NE(watch, nullptr);
    waitUntilTheBusAppliesOurMatches();
    logind->prepareForSleep(true);
    logind->prepareForSleep(false);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(told, (QList<bool> { true, false }));
}

TEST(LoginSession, WithoutALoginManagerThereIsNoSession)
{
    useNoBus();
    EXPECT_EQ(platform::LoginSession::forThisProcess({}), nullptr);
    EXPECT_EQ(platform::SleepWatch::start({}), nullptr);
}
