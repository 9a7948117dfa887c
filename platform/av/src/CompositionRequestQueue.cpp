/*
 * Runs a compositor's frame requests on a thread pool of its own, one at a time unless the
 * compositor allows more.
 */
#include "platform/av/CompositionRequestQueue.h"

#include "platform/av/MovieError.h"

#include <QThread>

namespace platform {

CompositionRequestQueue::CompositionRequestQueue(std::shared_ptr<VideoCompositor> compositor, int threads)
    : mCompositor(std::move(compositor))
{
    const int wanted = threads > 0 ? threads : QThread::idealThreadCount();
    mPool.setMaxThreadCount(mCompositor->rendersConcurrently() ? std::max(1, wanted) : 1);
    mPool.setObjectName(QStringLiteral("Compositor"));
}

CompositionRequestQueue::~CompositionRequestQueue()
{
    // The queued work uses this object, so it must be done before the members go.
    mPool.waitForDone();
}

void CompositionRequestQueue::startRequest(CompositionFrameRequest request, Completion completion)
{
    const quint64 number = mQueued.fetch_add(1);
    mPool.start([this, number, request = std::move(request), completion = std::move(completion)] {
        if (number < mCancelBarrier.load()) {
            completion(Error(kMovieErrorDomain, kMovieCancelled));
            return;
        }
        completion(mCompositor->renderFrame(request));
    });
}

void CompositionRequestQueue::cancelAllPendingRequests()
{
    // Requests 0 to 2 queued make the barrier 3: those not yet started complete as cancelled, one
    // already rendering finishes, and request 3 runs.
    mCancelBarrier.store(mQueued.load());
}

} // namespace platform
