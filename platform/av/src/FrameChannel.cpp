/*
 * Hands frames between threads through a bounded queue under one mutex, with close() letting the
 * queue drain and stop() cutting it off at once.
 */
#include "FrameChannel.h"

namespace platform::av {

bool FrameChannel::push(Frame frame)
{
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mStopped || qsizetype(mFrames.size()) < mCapacity; });
    if (mStopped)
        return false;
    mFrames.push_back(std::move(frame));
    // Both sides wait on the same condition, so all are woken: waking just one could pick a thread
    // that still cannot go on.
    mChanged.notify_all();
    return true;
}

std::optional<FrameChannel::Frame> FrameChannel::pop()
{
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mStopped || mClosed || !mFrames.empty(); });
    if (mStopped || mFrames.empty())
        return std::nullopt;
    Frame frame = std::move(mFrames.front());
    mFrames.pop_front();
    mChanged.notify_all();
    return frame;
}

void FrameChannel::close()
{
    const std::lock_guard lock(mMutex);
    mClosed = true;
    mChanged.notify_all();
}

void FrameChannel::stop()
{
    const std::lock_guard lock(mMutex);
    mStopped = true;
    mChanged.notify_all();
}

} // namespace platform::av
