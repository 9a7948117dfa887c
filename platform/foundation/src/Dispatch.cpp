/*
 * Runs blocks on the main thread: queued, blocking the caller, or after a delay. All but a direct
 * call go through the event loop of the application object, and without that object such work is
 * dropped with a warning. The main thread is the one the application object lives in or, before it
 * exists, the one that started the program.
 */
#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <thread>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcDispatch, "pixmosa.platform.dispatch")

// Static initialisation runs on the thread that starts the program.
const std::thread::id gStartupThread = std::this_thread::get_id();

QCoreApplication *applicationOrWarn()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        qCWarning(lcDispatch) << "no application object: work for the main thread is dropped";
    return app;
}

} // namespace

bool isMainThread()
{
    if (const QCoreApplication *app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return std::this_thread::get_id() == gStartupThread;
}

void dispatchMain(std::function<void()> block)
{
    // Queued even when called on the main thread, so the block runs only after control returns to
    // the event loop.
    if (QCoreApplication *app = applicationOrWarn())
        QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
}

void dispatchMainSync(std::function<void()> block)
{
    // A blocking call queued to the caller's own thread would wait for itself for ever, so the
    // block runs directly.
    if (isMainThread()) {
        block();
        return;
    }
    if (QCoreApplication *app = applicationOrWarn())
        QMetaObject::invokeMethod(app, std::move(block), Qt::BlockingQueuedConnection);
}

void dispatchAfter(std::chrono::milliseconds delay, std::function<void()> block)
{
    // The deadline is fixed here, so time spent in the queue counts: of 100 ms with 30 ms spent
    // queued, the timer gets 70. A negative delay counts as zero.
    const QDeadlineTimer deadline(std::max(delay, std::chrono::milliseconds(0)), Qt::PreciseTimer);
    // Timers belong to the thread that starts them, so the timer is started on the
    // main thread, for what is left of the delay.
    auto startTimer = [deadline, block = std::move(block)]() mutable {
        const auto remaining
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        QTimer::singleShot(remaining, Qt::PreciseTimer, QCoreApplication::instance(), std::move(block));
    };
    // On the main thread without an application object, dispatchMain() is taken for its warning.
    if (isMainThread() && QCoreApplication::instance())
        startTimer();
    else
        dispatchMain(std::move(startTimer));
}

namespace detail {

void reportNotOnMainThread(const char *file, int line, const char *function)
{
    qCWarning(lcDispatch, "%s (%s:%d) must be called on the main thread", function, file, line);
}

void runMainEventsUntil(const std::function<bool()> &done)
{
    // Each wait ends only when an event arrives, so whatever makes done() true must also wake the
    // event loop.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace detail

} // namespace platform
