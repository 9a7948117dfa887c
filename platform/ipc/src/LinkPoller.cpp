#include "platform/ipc/LinkPoller.h"

#include "platform/foundation/Dispatch.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <poll.h>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcLinkPoller, "pixmosa.platform.ipc")
}

LinkPoller &LinkPoller::instance()
{
    static LinkPoller poller;
    return poller;
}

void LinkPoller::add(const std::weak_ptr<PollTarget> &target)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    std::erase_if(mTargets, [](const std::weak_ptr<PollTarget> &weak) { return weak.expired(); });
    mTargets.push_back(target);
}

// Forgets the targets that are gone and keeps the others alive while they are handled.
void LinkPoller::collectLiveTargets(std::vector<std::shared_ptr<PollTarget>> &live)
{
    std::erase_if(mTargets, [&live](const std::weak_ptr<PollTarget> &weak) {
        std::shared_ptr<PollTarget> target = weak.lock();
        if (!target || target->pollEvents() == 0)
            return true;
        live.push_back(std::move(target));
        return false;
    });
}

bool LinkPoller::waitUntil(const std::function<bool()> &done, QDeadlineTimer deadline)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    ++mDepth;
    // The lists of a wait are kept for the next wait at the same depth, so a
    // call allocates nothing here; a deque keeps them in place while nested
    // waits add theirs.
    if (mScratch.size() < size_t(mDepth))
        mScratch.emplace_back();
    Scratch &scratch = mScratch[size_t(mDepth - 1)];
    const auto leave = qScopeGuard([this, &scratch] {
        scratch.targets.clear();
        --mDepth;
    });
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        scratch.targets.clear(); // let go of the targets handled last time
        collectLiveTargets(scratch.targets);
        scratch.descriptors.clear();
        for (const std::shared_ptr<PollTarget> &target : scratch.targets)
            scratch.descriptors.push_back(pollfd { target->pollDescriptor(), target->pollEvents(), 0 });
        const int ready = ::poll(scratch.descriptors.data(), scratch.descriptors.size(), int(deadline.remainingTime()));
        if (ready < 0 && errno != EINTR) {
            qCWarning(lcLinkPoller) << "cannot wait for the link:" << std::strerror(errno);
            return false;
        }
        for (size_t i = 0; i < scratch.descriptors.size() && ready > 0; ++i) {
            if (scratch.descriptors[i].revents != 0)
                scratch.targets[i]->handlePollEvents(scratch.descriptors[i].revents);
        }
    }
    return true;
}

} // namespace platform
