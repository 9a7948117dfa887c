/*
 * Lets Avahi wait for sockets and timeouts through Qt's event loop. The constructor fills a table
 * of functions that Avahi calls to make, change and free watches and timeouts; Qt's signals then
 * lead back to Avahi's callbacks. Avahi may free a watch or timeout inside its own callback, so
 * nothing here touches one after calling back, and the Qt objects are deleted later.
 */
#include "AvahiQtPoll.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>
#include <sys/time.h>

// The structures Avahi leaves to the main loop to define.
struct AvahiWatch
{
    // A socket notifier watches one direction only, hence two for each descriptor.
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
    AvahiWatchCallback callback = nullptr;
    void *userdata = nullptr;
    // The event last passed to the callback, not the events asked for.
    AvahiWatchEvent happened = AvahiWatchEvent(0);
    int fd = -1;
};

struct AvahiTimeout
{
    std::unique_ptr<QTimer> timer;
    AvahiTimeoutCallback callback = nullptr;
    void *userdata = nullptr;
};

namespace platform {

namespace {

void dispatchWatch(AvahiWatch *watch, AvahiWatchEvent event)
{
    // Stored before the call, because the callback may ask for it through watchEvents() and may
    // also free the watch.
    watch->happened = event;
    watch->callback(watch, watch->fd, event, watch->userdata);
}

void updateWatch(AvahiWatch *watch, AvahiWatchEvent events)
{
    // The events are bits: both set enables both notifiers, and 0 silences the watch without
    // freeing it.
    watch->readable->setEnabled(events & AVAHI_WATCH_IN);
    watch->writable->setEnabled(events & AVAHI_WATCH_OUT);
}

AvahiWatch *newWatch(const AvahiPoll *, int fd, AvahiWatchEvent events, AvahiWatchCallback callback, void *userdata)
{
    auto *watch = new AvahiWatch;
    watch->fd = fd;
    watch->callback = callback;
    watch->userdata = userdata;
    watch->readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    watch->writable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    QObject::connect(watch->readable.get(), &QSocketNotifier::activated, watch->readable.get(),
                     [watch] { dispatchWatch(watch, AVAHI_WATCH_IN); });
    QObject::connect(watch->writable.get(), &QSocketNotifier::activated, watch->writable.get(),
                     [watch] { dispatchWatch(watch, AVAHI_WATCH_OUT); });
    // New notifiers start enabled. Without this the write notifier would fire again and again on a
    // socket that is merely ready for writing.
    updateWatch(watch, events);
    return watch;
}

AvahiWatchEvent watchEvents(AvahiWatch *watch)
{
    return watch->happened;
}

// Avahi may free a watch from within its own callback, while the notifier
// that called is still emitting: the notifiers go on the next pass.
void freeWatch(AvahiWatch *watch)
{
    // The notifiers outlive the watch until the next pass, so they are silenced first; an
    // activation in between would use the deleted watch.
    watch->readable->setEnabled(false);
    watch->writable->setEnabled(false);
    watch->readable.release()->deleteLater();
    watch->writable.release()->deleteLater();
    delete watch;
}

void updateTimeout(AvahiTimeout *timeout, const struct timeval *due)
{
    timeout->timer->stop();
    // No due time means the timeout is kept but not armed.
    if (!due)
        return;
    struct timeval now;
    gettimeofday(&now, nullptr);
    // The due time is wall-clock time, the timer wants a delay. Now 10.9 s and due 12.1 s give 2 *
    // 1000 + (-800000) / 1000 = 1200 ms. A time already past is raised to 0 and fires on the next
    // pass, and a very distant one is held to what an int can carry.
    const qint64 milliseconds = (qint64(due->tv_sec) - now.tv_sec) * 1000 + (qint64(due->tv_usec) - now.tv_usec) / 1000;
    timeout->timer->start(int(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max())));
}

AvahiTimeout *newTimeout(const AvahiPoll *, const struct timeval *due, AvahiTimeoutCallback callback, void *userdata)
{
    auto *timeout = new AvahiTimeout;
    timeout->callback = callback;
    timeout->userdata = userdata;
    timeout->timer = std::make_unique<QTimer>();
    // Avahi expects one call per arming and arms again through updateTimeout().
    timeout->timer->setSingleShot(true);
    timeout->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timeout->timer.get(), &QTimer::timeout, timeout->timer.get(),
                     [timeout] { timeout->callback(timeout, timeout->userdata); });
    updateTimeout(timeout, due);
    return timeout;
}

// Possibly from within its own callback: the timer goes on the next pass.
void freeTimeout(AvahiTimeout *timeout)
{
    timeout->timer->stop();
    timeout->timer.release()->deleteLater();
    delete timeout;
}

} // namespace

AvahiQtPoll::AvahiQtPoll()
{
    // Avahi keeps the address of this table, so the object must stay in place and outlive the
    // clients made with it.
    mApi.userdata = this;
    mApi.watch_new = &newWatch;
    mApi.watch_update = &updateWatch;
    mApi.watch_get_events = &watchEvents;
    mApi.watch_free = &freeWatch;
    mApi.timeout_new = &newTimeout;
    mApi.timeout_update = &updateTimeout;
    mApi.timeout_free = &freeTimeout;
}

} // namespace platform
