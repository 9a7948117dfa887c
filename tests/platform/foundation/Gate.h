#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace foundationtests {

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
