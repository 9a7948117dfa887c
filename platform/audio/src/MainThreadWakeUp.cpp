#include "platform/audio/MainThreadWakeUp.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

MainThreadWakeUp::MainThreadWakeUp(std::function<void()> handler)
    : mCounter(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), mHandler(std::move(handler))
{
    if (mCounter < 0) {
        qWarning("No event counter for the main thread's wake-ups: the render threads' notices stay unread");
        return;
    }
    mNotifier = std::make_unique<QSocketNotifier>(mCounter, QSocketNotifier::Read);
    QObject::connect(mNotifier.get(), &QSocketNotifier::activated, [this] { woken(); });
}

MainThreadWakeUp::~MainThreadWakeUp()
{
    mNotifier.reset();
    if (mCounter >= 0)
        close(mCounter);
}

void MainThreadWakeUp::notify()
{
    if (mCounter < 0 || mPending.exchange(true, std::memory_order_acq_rel))
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(mCounter, &one, sizeof one);
}

// Cleared before the handler runs, so that a notice meanwhile wakes the loop
// again; the exchange sees what the notifying thread wrote before its notice.
void MainThreadWakeUp::woken()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(mCounter, &count, sizeof count);
    mPending.exchange(false, std::memory_order_acq_rel);
    if (mHandler)
        mHandler();
}

} // namespace platform
