#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Media work done one piece after another on a thread of its own, named for
// the work (the name shows in the system's thread lists, cut to 15 bytes).
// Work is added from any thread; pending() tells how much waits, so that a
// producer that must not fall behind can drop what the queue cannot take.
class MediaQueue
{
public:
    explicit MediaQueue(QString name);
    // Does what is queued, then ends the thread.
    ~MediaQueue();
    MediaQueue(const MediaQueue &) = delete;
    MediaQueue &operator=(const MediaQueue &) = delete;

    const QString &name() const { return mName; }
    void async(std::function<void()> work);
    // Runs `work` after everything queued before it and returns once it ran;
    // never from the queue's own thread.
    void sync(std::function<void()> work);
    // Waits until everything queued so far has run.
    void drain();
    // Work queued and not yet done, the piece that runs included.
    int pending() const;
    bool isCurrentThread() const;

private:
    void run();

    const QString mName;
    mutable std::mutex mMutex;
    std::condition_variable mWork;
    std::condition_variable mDone;
    std::deque<std::function<void()>> mQueue;
    int mRunning = 0;
    bool mEnding = false;
    std::thread mThread;
};

} // namespace platform
