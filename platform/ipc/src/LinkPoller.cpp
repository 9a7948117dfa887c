#include "platform/ipc/LinkPoller.h"

#include "SystemErrorText.h"

#include "platform/foundation/Dispatch.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <array>
#include <cerrno>
#include <climits>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcLinkPoller, "pixmosa.platform.ipc")

// The most events one look at the sockets hands over; the rest come with the next look.
constexpr int kEventsAtOnce = 16;

constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;

// poll()'s event bits are epoll's; the key names the target, or the timer when null.
epoll_event eventFor(const void *key, short events)
{
    epoll_event event {};
    event.events = quint32(quint16(events));
    event.data.ptr = const_cast<void *>(key);
    return event;
}

} // namespace

LinkPoller &LinkPoller::instance()
{
    // Never destroyed: connections held by other static objects unregister
    // themselves when they are destroyed at exit, in any order.
    static LinkPoller *const poller = new LinkPoller;
    return *poller;
}

LinkPoller::LinkPoller()
    : mEpoll(::epoll_create1(EPOLL_CLOEXEC)), mTimer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (!mEpoll.isValid()) {
        qCWarning(lcLinkPoller) << "cannot watch the link's sockets:" << lastSystemError();
        return;
    }
    epoll_event event = eventFor(nullptr, POLLIN);
    if (mTimer.isValid() && ::epoll_ctl(mEpoll.get(), EPOLL_CTL_ADD, mTimer.get(), &event) != 0)
        mTimer.reset();
    // Without the timer each wait passes its time limit to the kernel itself.
}

void LinkPoller::add(const std::weak_ptr<PollTarget> &target)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    const std::shared_ptr<PollTarget> live = target.lock();
    const short events = live ? live->pollEvents() : 0;
    if (events == 0)
        return;
    epoll_event event = eventFor(live.get(), events);
    if (::epoll_ctl(mEpoll.get(), EPOLL_CTL_ADD, live->pollDescriptor(), &event) != 0) {
        qCWarning(lcLinkPoller) << "cannot watch a link socket during calls:" << lastSystemError();
        return;
    }
    mWatched[live.get()] = Watched { target, events };
}

void LinkPoller::update(const PollTarget &target)
{
    const auto found = mWatched.find(&target);
    if (found == mWatched.end())
        return;
    const short events = target.pollEvents();
    if (events == found->second.events)
        return;
    if (events == 0) {
        remove(target);
        return;
    }
    epoll_event event = eventFor(&target, events);
    if (::epoll_ctl(mEpoll.get(), EPOLL_CTL_MOD, target.pollDescriptor(), &event) != 0) {
        qCWarning(lcLinkPoller) << "cannot change what a link socket is watched for:" << lastSystemError();
        return;
    }
    found->second.events = events;
}

void LinkPoller::remove(const PollTarget &target)
{
    const auto found = mWatched.find(&target);
    if (found == mWatched.end())
        return;
    ::epoll_ctl(mEpoll.get(), EPOLL_CTL_DEL, target.pollDescriptor(), nullptr);
    mWatched.erase(found);
}

bool LinkPoller::waitUntil(const std::function<bool()> &done, QDeadlineTimer deadline)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    ++mDepth;
    const auto leave = qScopeGuard([this] { --mDepth; });
    // Each depth of nested waits has its own events.
    std::array<epoll_event, kEventsAtOnce> ready;
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        const int timeout = setTimerBy(deadline) ? -1 : int(qMin<qint64>(deadline.remainingTime(), INT_MAX));
        const int count = ::epoll_wait(mEpoll.get(), ready.data(), kEventsAtOnce, timeout);
        if (count < 0 && errno != EINTR) {
            qCWarning(lcLinkPoller) << "cannot wait for the link:" << lastSystemError();
            return false;
        }
        for (int i = 0; i < count; ++i)
            handleEvent(ready[size_t(i)].data.ptr, short(ready[size_t(i)].events));
    }
    return true;
}

// Makes certain that the timer fires by the deadline: false when there is no timer to rely on.
bool LinkPoller::setTimerBy(QDeadlineTimer deadline)
{
    if (deadline.isForever())
        return true;
    if (!mTimer.isValid())
        return false;
    // A deadline counts on the monotonic clock, as the timer does. A timer that
    // fired for an earlier wait is read and set again when its event comes.
    const qint64 expiry = deadline.deadlineNSecs();
    if (mTimerExpiry != 0 && mTimerExpiry <= expiry)
        return true;
    itimerspec setting {};
    setting.it_value.tv_sec = time_t(expiry / kNanosecondsPerSecond);
    setting.it_value.tv_nsec = long(expiry % kNanosecondsPerSecond);
    if (::timerfd_settime(mTimer.get(), TFD_TIMER_ABSTIME, &setting, nullptr) != 0)
        return false;
    mTimerExpiry = expiry;
    return true;
}

void LinkPoller::handleEvent(const void *key, short events)
{
    if (!key) {
        // A wait nested in a handler may have set the timer again since this event came.
        quint64 expirations = 0;
        if (::read(mTimer.get(), &expirations, sizeof expirations) == ssize_t(sizeof expirations))
            mTimerExpiry = 0;
        return;
    }
    // A handler may have removed targets whose events came in the same look.
    const auto found = mWatched.find(static_cast<const PollTarget *>(key));
    if (found == mWatched.end())
        return;
    if (const std::shared_ptr<PollTarget> target = found->second.target.lock())
        target->handlePollEvents(events);
}

} // namespace platform
