#pragma once

#include <QDeadlineTimer>
#include <deque>
#include <functional>
#include <memory>
#include <poll.h>
#include <vector>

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
// the link: it polls every link socket of the program (listening ones included)
// and handles their traffic, so the far end can call back into the waiting
// program (a call that leads to a call-back that leads to another …) without a
// deadlock. Only link traffic runs during the wait: no timers, no posted events,
// no input, so the rest of the program sees no re-entrance other than served
// calls. The link lives on the main thread, and so does the poller.
class LinkPoller
{
public:
    // How many waits may be nested; a call served deeper than this is refused.
    static constexpr int kMaximumDepth = 32;

    static LinkPoller &instance();

    void add(const std::weak_ptr<PollTarget> &target);

    // Handles link traffic until done() holds (true) or the deadline passes
    // (false). done() is checked before each poll.
    bool waitUntil(const std::function<bool()> &done, QDeadlineTimer deadline);

    // How many waits are running now.
    int depth() const { return mDepth; }

private:
    // What one wait polls, kept between waits.
    struct Scratch
    {
        std::vector<std::shared_ptr<PollTarget>> targets;
        std::vector<pollfd> descriptors;
    };

    LinkPoller() = default;
    void collectLiveTargets(std::vector<std::shared_ptr<PollTarget>> &live);

    std::vector<std::weak_ptr<PollTarget>> mTargets;
    std::deque<Scratch> mScratch; // one for each depth of nested waits
    int mDepth = 0;
};

} // namespace platform
