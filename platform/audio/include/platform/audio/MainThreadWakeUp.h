#pragma once

#include <atomic>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// Wakes the thread that made it (its event loop) from a render thread,
// without a lock or an allocation: the first notice since the handler last
// ran writes to an event counter the loop watches, and the handler then runs
// on the loop's thread. Notices that come before it runs are told once.
class MainThreadWakeUp
{
public:
    explicit MainThreadWakeUp(std::function<void()> handler);
    ~MainThreadWakeUp();
    MainThreadWakeUp(const MainThreadWakeUp &) = delete;
    MainThreadWakeUp &operator=(const MainThreadWakeUp &) = delete;

    // From any thread.
    void notify();

private:
    void woken();

    int mCounter = -1;
    std::atomic<bool> mPending = false;
    std::function<void()> mHandler;
    std::unique_ptr<QSocketNotifier> mNotifier;
};

} // namespace platform
