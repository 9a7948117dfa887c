#pragma once

#include <atomic>

// Lets a thread wait for work that finishes elsewhere while its event loop
// keeps running: wait() returns once stopWaiting() has been called, from any
// thread or from a call-back on the waiting thread's loop.
class KLAsynchrnousWait
{
public:
    static constexpr int kSliceMs = 100;

    void wait();
    void stopWaiting() { mStop = true; }

private:
    std::atomic<bool> mStop = false;
};
