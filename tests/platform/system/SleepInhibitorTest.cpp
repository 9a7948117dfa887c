#include "platform/system/SleepInhibitor.h"

#include "testsupport/BusService.h"
#include "testsupport/NoDesktop.h"
#include "testsupport/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

using platform::SleepInhibitor;

namespace {

struct Call
{
    QString method;
    QStringList arguments;
    bool operator==(const Call &) const = default;
};

// Calls a fake service received, read by the test on another thread.
class CallLog
{
public:
    void add(Call call)
    {
        QMutexLocker lock(&mMutex);
        mCalls << std::move(call);
    }
    QList<Call> calls() const
    {
        QMutexLocker lock(&mMutex);
        return mCalls;
    }

private:
    mutable QMutex mMutex;
    QList<Call> mCalls;
};

const QString kReason = QStringLiteral("Recording the screen");

} // namespace

// The session's screen saver, handing out cookies from 41 on.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    CallLog log;

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        const uint cookie = mNextCookie++;
        log.add({ QStringLiteral("Inhibit"), { application, reason, QString::number(cookie) } });
        return cookie;
    }
    void UnInhibit(uint cookie) { log.add({ QStringLiteral("UnInhibit"), { QString::number(cookie) } }); }

private:
    uint mNextCookie = 41;
};

// The login manager: hands out the write end of a pipe as the idle lock and
// keeps the read end, which reports a hang-up once every holder has closed it.
class FakeLoginManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    CallLog log;

    ~FakeLoginManager() override
    {
        if (mReadEnd >= 0)
            ::close(mReadEnd);
    }
    // Whether the lock was released, waiting up to timeoutMs for it.
    bool lockReleased(int timeoutMs) const
    {
        pollfd watch { readEnd(), POLLIN, 0 };
        return ::poll(&watch, 1, timeoutMs) == 1 && (watch.revents & POLLHUP);
    }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        log.add({ QStringLiteral("Inhibit"), { what, who, why, mode } });
        int ends[2];
        if (::pipe(ends) != 0)
            return {};
        QDBusUnixFileDescriptor lock(ends[1]); // keeps a copy of its own
        ::close(ends[1]);
        QMutexLocker locker(&mMutex);
        mReadEnd = ends[0];
        return lock;
    }

private:
    int readEnd() const
    {
        QMutexLocker locker(&mMutex);
        return mReadEnd;
    }

    mutable QMutex mMutex;
    int mReadEnd = -1;
};

// The inhibitor goes through the session and system bus, which a process
// connects to once: each case runs in a process of its own (FRESH_PROCESS in
// CMakeLists.txt).
TEST(SleepInhibitor, AsksTheScreenSaverAndGivesItsCookieBack)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    auto saver = std::make_unique<FakeScreenSaver>();
    FakeScreenSaver *fake = saver.get();
    BusService service(bus.address(), QStringLiteral("org.freedesktop.ScreenSaver"),
                       QStringLiteral("/org/freedesktop/ScreenSaver"), std::move(saver));
    ASSERT_TRUE(service.isServing());

    const std::optional<quint32> first = SleepInhibitor::begin(kReason);
    const std::optional<quint32> second = SleepInhibitor::begin(QStringLiteral("Exporting a movie"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);

    const QString application = QCoreApplication::applicationName();
    EXPECT_EQ(fake->log.calls(),
              (QList<Call> { { QStringLiteral("Inhibit"), { application, kReason, QStringLiteral("41") } },
                             { QStringLiteral("Inhibit"), { application, QStringLiteral("Exporting a movie"), QStringLiteral("42") } } }));

    SleepInhibitor::end(*first);
    SleepInhibitor::end(*first); // a second end of the same cookie does nothing
    SleepInhibitor::end(*second + 1000);
    const QList<Call> calls = fake->log.calls();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.last(), (Call { QStringLiteral("UnInhibit"), { QStringLiteral("41") } }));
}

TEST(SleepInhibitor, FallsBackToTheLoginManagersIdleLock)
{
    // A session bus without a screen saver; the login manager on the system bus.
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    bus.useAsSystemBus();
    auto manager = std::make_unique<FakeLoginManager>();
    FakeLoginManager *fake = manager.get();
    BusService service(bus.address(), QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       std::move(manager));
    ASSERT_TRUE(service.isServing());

    const std::optional<quint32> cookie = SleepInhibitor::begin(kReason);
    ASSERT_TRUE(cookie);
    EXPECT_EQ(fake->log.calls(),
              (QList<Call> { { QStringLiteral("Inhibit"),
                               { QStringLiteral("idle"), QCoreApplication::applicationName(), kReason,
                                 QStringLiteral("block") } } }));
    EXPECT_FALSE(fake->lockReleased(0)) << "the lock must be held until end()";

    SleepInhibitor::end(*cookie);
    EXPECT_TRUE(fake->lockReleased(2000));
}

TEST(SleepInhibitor, NoServiceOnTheBusGivesNothing)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    bus.useAsSystemBus();
    EXPECT_FALSE(SleepInhibitor::begin(kReason).has_value());
}

TEST(SleepInhibitor, NoBusAtAllGivesNothingQuickly)
{
    useNoBus();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(SleepInhibitor::begin(kReason).has_value());
    EXPECT_LT(timer.elapsed(), 1000);
    SleepInhibitor::end(1); // harmless
}

#include "SleepInhibitorTest.moc"
