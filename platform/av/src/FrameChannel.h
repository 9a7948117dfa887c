#pragma once

#include "platform/av/Yuv420Frame.h"
#include "platform/foundation/Error.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>

namespace platform::av {

// The pictures of a render on their way from the thread that reads and
// composes them to the one that writes them, in order, at most `capacity`
// at a time: the reading side waits while the channel is full, the writing
// side while it is empty. Either side may stop it, and the other then finds
// it shut.
class FrameChannel
{
public:
    using Frame = std::future<Result<Yuv420Frame>>;

    explicit FrameChannel(qsizetype capacity) : mCapacity(capacity) {}

    // False once the channel is stopped: the frame is not taken.
    bool push(Frame frame);
    // The next frame; none once the channel is closed and empty, or stopped.
    std::optional<Frame> pop();
    // No more frames come; those in the channel are still taken.
    void close();
    // Nothing more is taken or given.
    void stop();

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Frame> mFrames;
    const qsizetype mCapacity;
    bool mClosed = false;
    bool mStopped = false;
};

} // namespace platform::av
