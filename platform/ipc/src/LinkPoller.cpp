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
std::vector<std::shared_ptr<PollTarget>> LinkPoller::liveTargets()
{
    std::vector<std::shared_ptr<PollTarget>> live;
    std::erase_if(mTargets, [&live](const std::weak_ptr<PollTarget> &weak) {
        std::shared_ptr<PollTarget> target = weak.lock();
        if (!target || target->pollEvents() == 0)
            return true;
        live.push_back(std::move(target));
        return false;
    });
    return live;
}

bool LinkPoller::waitUntil(const std::function<bool()> &done, QDeadlineTimer deadline)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    ++mDepth;
    const auto leave = qScopeGuard([this] { --mDepth; });
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        const std::vector<std::shared_ptr<PollTarget>> targets = liveTargets();
        std::vector<pollfd> descriptors;
        descriptors.reserve(targets.size());
        for (const std::shared_ptr<PollTarget> &target : targets)
            descriptors.push_back(pollfd{target->pollDescriptor(), target->pollEvents(), 0});
        const int ready = ::poll(descriptors.data(), descriptors.size(), int(deadline.remainingTime()));
        if (ready < 0 && errno != EINTR) {
            qCWarning(lcLinkPoller) << "cannot wait for the link:" << std::strerror(errno);
            return false;
        }
        for (size_t i = 0; i < descriptors.size() && ready > 0; ++i) {
            if (descriptors[i].revents != 0)
                targets[i]->handlePollEvents(descriptors[i].revents);
        }
    }
    return true;
}

} // namespace platform
