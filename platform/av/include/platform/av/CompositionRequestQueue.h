#pragma once

#include "platform/av/VideoCompositor.h"

#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

namespace platform {

// Hands frame requests to a compositor on threads of its own: several at
// once when the compositor renders concurrently, else one after the other.
// A cancel finishes every request queued before it that has not started as
// kMovieCancelled; requests queued after it render. Completions run on the
// queue's threads. The queue waits for its requests when it goes.
class CompositionRequestQueue
{
public:
    using Completion = std::function<void(Result<QImage> frame)>;

    explicit CompositionRequestQueue(std::shared_ptr<VideoCompositor> compositor, int threads = 0);
    ~CompositionRequestQueue();
    CompositionRequestQueue(const CompositionRequestQueue &) = delete;
    CompositionRequestQueue &operator=(const CompositionRequestQueue &) = delete;

    // How many requests render at the same time.
    int concurrency() const { return mPool.maxThreadCount(); }
    void startRequest(CompositionFrameRequest request, Completion completion);
    void cancelAllPendingRequests();
    void waitForDone() { mPool.waitForDone(); }

private:
    std::shared_ptr<VideoCompositor> mCompositor;
    QThreadPool mPool;
    // Requests are numbered as they are queued; those numbered below the
    // barrier were queued before the last cancel.
    std::atomic<quint64> mQueued { 0 };
    std::atomic<quint64> mCancelBarrier { 0 };
};

} // namespace platform
