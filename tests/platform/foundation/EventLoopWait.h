#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace foundationtests {

// Handles the main thread's events until done() holds or the timeout passes;
// true when done() held.
inline bool processEventsUntil(
    const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Holds the threads that wait on it until it is opened.
class Gate
{
public:
    void open()
    {
        {
            std::lock_guard lock(mMutex);
            mOpen = true;
        }
        mChanged.notify_all();
    }

    // False when the gate stayed shut for the whole timeout.
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, timeout, [this] { return mOpen; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mOpen = false;
};

} // namespace foundationtests
