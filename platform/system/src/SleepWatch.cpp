/*
 * Tells a handler when the computer is about to sleep and when it has woken. start() connects a
 * listener to the login manager's PrepareForSleep signal and returns a watch that owns it, or null
 * when the signal cannot be followed. Destroying the watch destroys the listener, and with it the
 * connection.
 */
#include "platform/system/SleepWatch.h"

#include "LoginManagerBus.h"

#include <QDBusConnection>
#include <QLoggingCategory>
#include <QObject>

Q_LOGGING_CATEGORY(lcSleepWatch, "pixmosa.platform.sleep")

namespace platform {

// Receives the login manager's announcements of sleep.
class SleepListener : public QObject
{
    Q_OBJECT
public:
    explicit SleepListener(SleepWatch::Handler handler) : mHandler(std::move(handler)) {}

public Q_SLOTS:
    // The signal carries true before sleep and false after waking.
    void prepareForSleep(bool sleeping)
    {
        if (mHandler)
            mHandler(sleeping);
    }

private:
    SleepWatch::Handler mHandler;
};

std::unique_ptr<SleepWatch> SleepWatch::start(Handler handler)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCInfo(lcSleepWatch).noquote() << "no system bus: sleep and wake are not followed";
        return nullptr;
    }
    // On the heap, so the address given to the bus stays the same when ownership moves to the
    // watch.
    auto listener = std::make_unique<SleepListener>(std::move(handler));
    if (!bus.connect(kLoginService, kLoginPath, kLoginManagerInterface, QStringLiteral("PrepareForSleep"), listener.get(),
                     SLOT(prepareForSleep(bool)))) {
        qCWarning(lcSleepWatch).noquote() << "cannot follow sleep and wake:" << bus.lastError().message();
        return nullptr;
    }
    std::unique_ptr<SleepWatch> watch(new SleepWatch);
    watch->mListener = std::move(listener);
    return watch;
}

// Defined here, where SleepListener is a complete type that can be deleted.
SleepWatch::~SleepWatch() = default;

} // namespace platform

#include "SleepWatch.moc"
