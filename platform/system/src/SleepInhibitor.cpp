/*
 * Keeps the display awake from begin() until end() is called with the cookie it returned. begin()
 * asks the screen saver on the session bus first and falls back to an idle lock from the login
 * manager on the system bus. Whichever agrees is recorded as a hold under a cookie of our own, so
 * callers need not know which one it was. The table of holds is shared by the whole process and
 * guarded by a mutex, which is not held during bus calls.
 */
#include "platform/system/SleepInhibitor.h"

#include "LoginManagerBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcSleep, "pixmosa.platform.sleep")

namespace platform {

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kScreenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");

// What one of our cookies holds: the screen saver's cookie, or the login
// manager's lock, released when its last descriptor closes.
struct Hold
{
    std::optional<quint32> screenSaverCookie;
    QDBusUnixFileDescriptor idleLock;
};

struct Holds
{
    // Guards the two fields below.
    QMutex mutex;
    QHash<quint32, Hold> byCookie;
    // Raised before use, so the first cookie is 1. It is separate from the screen saver's numbers,
    // which a login manager's lock does not have.
    quint32 lastCookie = 0;
};

Holds &holds()
{
    static Holds state;
    return state;
}

QString applicationName()
{
    const QString name = QCoreApplication::applicationName();
    // Both services are given a name for who is asking, so an unnamed application still needs one.
    return name.isEmpty() ? QStringLiteral("Pixmosa") : name;
}

// On failure returns nothing and puts the cause in failure, which begin() logs only if the login
// manager refuses as well.
std::optional<Hold> inhibitScreenSaver(const QString &reason, QString &failure)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        failure = QStringLiteral("no session bus");
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverInterface,
                                                       QStringLiteral("Inhibit"));
    call << applicationName() << reason;
    // Blocks the calling thread until the answer comes or kBusCallTimeoutMs has passed.
    const QDBusReply<quint32> reply = bus.call(call, QDBus::Block, kBusCallTimeoutMs);
    if (!reply.isValid()) {
        failure = reply.error().message();
        return std::nullopt;
    }
    return Hold { reply.value(), {} };
}

std::optional<Hold> inhibitThroughLoginManager(const QString &reason, QString &failure)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        failure = QStringLiteral("no system bus");
        return std::nullopt;
    }
    // The lock is handed over as an open file descriptor, so a bus that cannot carry one is given
    // up before a lock is asked for.
    if (!(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing)) {
        failure = QStringLiteral("the system bus cannot pass file descriptors");
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kLoginService, kLoginPath, kLoginManagerInterface,
                                                       QStringLiteral("Inhibit"));
    // The order is fixed by the login manager's method: what to inhibit, who asks, why, and the
    // mode. "block" holds idleness off for as long as the lock is open.
    call << QStringLiteral("idle") << applicationName() << reason << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, kBusCallTimeoutMs);
    // An answer can arrive properly and still carry no usable descriptor; taking it would record a
    // hold that holds nothing.
    if (!reply.isValid() || !reply.value().isValid()) {
        failure = reply.isValid() ? QStringLiteral("no lock in the answer") : reply.error().message();
        return std::nullopt;
    }
    return Hold { std::nullopt, reply.value() };
}

void uninhibitScreenSaver(quint32 screenSaverCookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverInterface,
                                                       QStringLiteral("UnInhibit"));
    call << screenSaverCookie;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kBusCallTimeoutMs);
    // Only logged, because end() has already dropped the cookie and has no result to report it in.
    if (reply.type() == QDBusMessage::ErrorMessage)
        qCWarning(lcSleep).noquote() << "the screen saver did not take back its inhibition:" << reply.errorMessage();
}

} // namespace

std::optional<quint32> SleepInhibitor::begin(const QString &reason)
{
    QString screenSaverFailure;
    QString loginFailure;
    std::optional<Hold> hold = inhibitScreenSaver(reason, screenSaverFailure);
    if (!hold)
        hold = inhibitThroughLoginManager(reason, loginFailure);
    if (!hold) {
        qCWarning(lcSleep).noquote() << QStringLiteral("cannot keep the display awake (\"%1\"): screen saver: %2; "
                                                       "login manager: %3")
                                            .arg(reason, screenSaverFailure, loginFailure);
        return std::nullopt;
    }

    // Locked only now, so that a slow answer from a bus does not stall other threads in begin() or
    // end().
    Holds &state = holds();
    QMutexLocker lock(&state.mutex);
    const quint32 cookie = ++state.lastCookie;
    state.byCookie.insert(cookie, std::move(*hold));
    return cookie;
}

void SleepInhibitor::end(quint32 cookie)
{
    // Declared outside the locked block, so the bus call below and the closing of a descriptor
    // happen after the mutex is free.
    Hold hold;
    {
        Holds &state = holds();
        QMutexLocker lock(&state.mutex);
        // Covers a cookie that was never given out and a second end() for the same one; neither
        // disturbs other holds.
        if (!state.byCookie.contains(cookie)) {
            qCDebug(lcSleep) << "no inhibition has the cookie" << cookie;
            return;
        }
        hold = state.byCookie.take(cookie);
    }
    if (hold.screenSaverCookie)
        uninhibitScreenSaver(*hold.screenSaverCookie);
    // A login manager's lock is released when hold, its last holder, goes.
}

} // namespace platform
