#pragma once

#include "platform/ipc/UniqueFd.h"

#include <QDeadlineTimer>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <poll.h>
#include <unordered_map>

namespace platform {

// A socket of the link that the poller watches.
class PollTarget
{
public:
    virtual ~PollTarget() = default;
    virtual int pollDescriptor() const = 0;
    // POLLIN, plus POLLOUT while output waits; 0 once closed.
    virtual short pollEvents() const = 0;
    virtual void handlePollEvents(short events) = 0;
};

// The wait of a synchronous call. While one end waits for a reply it keeps serving
// the link: it watches every link socket of the program (listening ones included)
// and handles their traffic, so the far end can call back into the waiting
// program (a call that leads to a call-back that leads to another …) without a
// deadlock. Only link traffic runs during the wait: no timers, no posted events,
// no input, so the rest of the program sees no re-entrance other than served
// calls. The link lives on the main thread, and so does the poller.
//
// The sockets stay registered with one epoll instance between waits, so a wait
// costs the same however many connections the program has; a target tells the
// poller when what it waits for changes and before its descriptor closes. The
// deadlines of the waits are kept by one timer that is set again only when a wait
// ends sooner than the timer would fire, so a run of calls with the usual timeout
// arms no timer for each call.
class LinkPoller
{
public:
    // How many waits may be nested; a call served deeper than this is refused.
    static constexpr int kMaximumDepth = 32;

    static LinkPoller &instance();

    LinkPoller(const LinkPoller &) = delete;
    LinkPoller &operator=(const LinkPoller &) = delete;

    // Watches the target's descriptor for its pollEvents().
    void add(const std::weak_ptr<PollTarget> &target);
    // Watches for the target's pollEvents() again, after they changed; a target
    // whose events are 0 is no longer watched.
    void update(const PollTarget &target);
    // Stops watching the target; called before its descriptor is closed.
    void remove(const PollTarget &target);

    // Handles link traffic until done() holds (true) or the deadline passes
    // (false). done() is checked before each wait for traffic.
    bool waitUntil(const std::function<bool()> &done, QDeadlineTimer deadline);

    // How many waits are running now.
    int depth() const { return mDepth; }

private:
    struct Watched
    {
        std::weak_ptr<PollTarget> target;
        short events = 0;
    };

    LinkPoller();
    bool setTimerBy(QDeadlineTimer deadline);
    void handleEvent(const void *key, short events);

    UniqueFd mEpoll;
    UniqueFd mTimer;
    // When the timer fires, on the monotonic clock; 0 while it is not set.
    qint64 mTimerExpiry = 0;
    // Keyed by the target, which is also the key of its events.
    std::unordered_map<const PollTarget *, Watched> mWatched;
    int mDepth = 0;
};

} // namespace platform
