/*
 * Runs pieces of work one at a time, in the order they were added, on a thread the queue owns.
 * Callers add under mMutex and wake the thread through mWork; the thread signals mDone after each
 * piece, which drain() waits for.
 */
#include "platform/av/MediaQueue.h"

#include <pthread.h>

namespace platform {

MediaQueue::MediaQueue(QString name)
    : mName(std::move(name)), mThread([this] { run(); })
{
    // The system keeps 15 bytes of a thread's name.
    pthread_setname_np(mThread.native_handle(), mName.toUtf8().left(15).constData());
}

MediaQueue::~MediaQueue()
{
    {
        const std::lock_guard lock(mMutex);
        mEnding = true;
    }
    mWork.notify_all();
    mThread.join();
}

void MediaQueue::async(std::function<void()> work)
{
    {
        const std::lock_guard lock(mMutex);
        mQueue.push_back(std::move(work));
    }
    mWork.notify_one();
}

// Must be called from another thread: on the queue's own, the work waited for could not start
// before the caller returns.
void MediaQueue::sync(std::function<void()> work)
{
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    async([&] {
        work();
        const std::lock_guard lock(doneMutex);
        done = true;
        // Signalled with doneMutex held, so that the waiting caller cannot return and destroy
        // these locals too early.
        doneSignal.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
}

void MediaQueue::drain()
{
    std::unique_lock lock(mMutex);
    mDone.wait(lock, [this] { return mQueue.empty() && mRunning == 0; });
}

int MediaQueue::pending() const
{
    const std::lock_guard lock(mMutex);
    return int(mQueue.size()) + mRunning;
}

bool MediaQueue::isCurrentThread() const
{
    return std::this_thread::get_id() == mThread.get_id();
}

void MediaQueue::run()
{
    std::unique_lock lock(mMutex);
    for (;;) {
        mWork.wait(lock, [this] { return mEnding || !mQueue.empty(); });
        // Empty here means the queue is ending; work still queued is run first.
        if (mQueue.empty())
            return;
        std::function<void()> work = std::move(mQueue.front());
        mQueue.pop_front();
        // The piece has left mQueue, so this keeps it visible to pending() and drain().
        mRunning = 1;
        lock.unlock();
        work();
        lock.lock();
        mRunning = 0;
        mDone.notify_all();
    }
}

} // namespace platform
