/*
 * Runs child requests one at a time and gathers their results. performRequest takes the children
 * from the request info and performNextRequest starts the first one left. The child's final report
 * comes back to the batch as its delegate, is collected, and childEnded removes the child and
 * posts the next step to the thread that started the batch. The chain goes on only when a child
 * reports to the batch. An empty list ends it, as failed if an error was collected. The batch
 * mutex guards the list, the results and the progress flag.
 */
#include "QFRequest/QFBatchRequest.h"

#include "QFRequestLog.h"
#include "ThreadQueue.h"

#include "QFRequest/QFRequestCallback.h"

// These are the reports taken from children. kPerformRequestReport is absent, since that one goes
// from the batch to its own delegate.
QFBatchRequest::QFBatchRequest() : QFRequestDelegate(kPerformReport | kErrorReport | kCancelReport | kProgressReport | kRequestProgressReport)
{
}

QFBatchRequest::~QFBatchRequest() = default;

std::weak_ptr<QFRequestDelegate> QFBatchRequest::asDelegate()
{
    // Needs a batch owned by a shared_ptr. The pointer is weak, so a child that keeps it does not
    // keep its batch alive in a circle.
    return std::static_pointer_cast<QFBatchRequest>(shared_from_this());
}

double QFBatchRequest::count() const
{
    const std::lock_guard lock(mBatchMutex);
    return mCount;
}

QList<std::shared_ptr<QFRequestProtocol>> QFBatchRequest::requestObjects() const
{
    const std::lock_guard lock(mBatchMutex);
    return mRequestObjects;
}

void QFBatchRequest::performRequest()
{
    // A batch cancelled before its start still owes a final report; it has no lists to hand over
    // yet.
    if (status() == kQFRequestCancelled) {
        didcompleteRequestWithCallbackInfo(nullptr, kQFRequestCancelled);
        return;
    }
    if (status() != kQFRequestIdle)
        return;
    QFBaseRequest::performRequest();
    {
        const std::lock_guard lock(mBatchMutex);
        mRequestObjects.clear();
        // A child that is no request is neither run nor counted, so it does not hold the progress
        // below 1.
        for (const QVariant &child : requestInfo().value(kRequestObjects).toList()) {
            if (auto request = child.value<std::shared_ptr<QFRequestProtocol>>())
                mRequestObjects.append(std::move(request));
            else
                qCWarning(lcRequest) << "A batch's child that is no request is left out:" << child.typeName();
        }
        mCount = double(mRequestObjects.size());
        mShouldUpdateProgress = true;
        // Later steps run in the thread that is here now, so that thread has to turn an event
        // loop.
        mQueue = std::make_unique<ThreadQueue>(ThreadQueue::current());
    }
    performNextRequest();
}

void QFBatchRequest::cancelRequest()
{
    // The batch is marked first, so that when the child's cancellation arrives performNextRequest
    // finds the status and starts no other child.
    QFBaseRequest::cancelRequest();
    std::shared_ptr<QFRequestProtocol> running;
    {
        const std::lock_guard lock(mBatchMutex);
        if (!mRequestObjects.isEmpty())
            running = mRequestObjects.first();
    }
    // Outside the lock: a child may report its end within this call, and that report takes the
    // same mutex.
    if (running)
        running->cancelRequest();
}

std::shared_ptr<QFRequestCallback> QFBatchRequest::collectedCallback(bool withErrors) const
{
    auto callback = std::make_shared<QFRequestCallback>();
    const std::lock_guard lock(mBatchMutex);
    if (withErrors)
        callback->errorList = mErrorList;
    callback->success_List = mSuccessArray;
    return callback;
}

void QFBatchRequest::performNextRequest()
{
    // A child that reports after the batch was cancelled and ended.
    if (hasReportedEnd())
        return;
    std::shared_ptr<QFRequestProtocol> next;
    bool failures = false;
    bool updateProgress = false;
    {
        const std::lock_guard lock(mBatchMutex);
        // The running child stays first in the list until it reports, so cancelRequest can find it
        // and its progress counts.
        if (!mRequestObjects.isEmpty())
            next = mRequestObjects.first();
        failures = mErrorList.has_value() && !mErrorList->isEmpty();
        updateProgress = mShouldUpdateProgress;
    }
    // Tested before the empty list: a batch cancelled during its last child ends as cancelled,
    // even if that child succeeded.
    if (status() == kQFRequestCancelled) {
        didcompleteRequestWithCallbackInfo(collectedCallback(true), kQFRequestCancelled);
        return;
    }
    if (!next) {
        // One failure among three children does not stop the others, but the batch then ends as
        // failed, with both lists. A batch without children completes at once.
        didcompleteRequestWithCallbackInfo(collectedCallback(failures), failures ? kQFRequestFailed : kQFRequestCompleted);
        return;
    }
    if (updateProgress)
        updateBatchProgress();
    next->performRequest();
}

void QFBatchRequest::didProcessRequest(const std::shared_ptr<QFRequestProtocol> &request,
                                       const std::shared_ptr<QFRequestCallback> &callback)
{
    // The batch's delegate may be a plain QFRequestDelegate, which has no such method.
    if (const auto target = std::dynamic_pointer_cast<QFBatchRequestDelegate>(delegate());
        target && target->respondsTo(kPerformRequestReport))
        target->didPerformRequest(request, callback);
    const std::lock_guard lock(mBatchMutex);
    mRequestObjects.removeOne(request);
}

void QFBatchRequest::childEnded(const std::shared_ptr<QFRequestProtocol> &request,
                                const std::shared_ptr<QFRequestCallback> &callback, bool updateProgress)
{
    didProcessRequest(request, callback);
    {
        const std::lock_guard lock(mBatchMutex);
        mShouldUpdateProgress = updateProgress;
    }
    // Later, from the batch's own thread: the reporting child's stack ends first.
    mQueue->post([self = std::static_pointer_cast<QFBatchRequest>(shared_from_this())] { self->performNextRequest(); });
}

void QFBatchRequest::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                                        const std::shared_ptr<QFRequestProtocol> &request)
{
    // The list is created with the first result, so "no results" stays distinct from a list.
    if (callback && callback->successInfo) {
        const std::lock_guard lock(mBatchMutex);
        if (!mSuccessArray)
            mSuccessArray = QVariantList();
        mSuccessArray->append(*callback->successInfo);
    }
    childEnded(request, callback, true);
}

void QFBatchRequest::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                                      const std::shared_ptr<QFRequestProtocol> &request)
{
    // Only a report that carries an error makes an entry, and only entries make the batch fail.
    if (callback && callback->error) {
        QVariantMap entry { { kErrorDetails, QVariant::fromValue(callback->error) } };
        // The child cleans up only after this report.
        const QVariantMap childInfo = request->requestInfo();
        if (!childInfo.isEmpty())
            entry.insert(kRequestInfo, childInfo);
        const std::lock_guard lock(mBatchMutex);
        if (!mErrorList)
            mErrorList = QVariantList();
        mErrorList->append(entry);
    }
    childEnded(request, callback, false);
}

void QFBatchRequest::didCancel(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &request)
{
    // Leaves no entry in either list; the batch goes on with the next child unless it was
    // cancelled itself.
    childEnded(request, nullptr, false);
}

void QFBatchRequest::didCompleteProgress(double, const std::shared_ptr<QFRequestProtocol> &)
{
    updateBatchProgress();
}

void QFBatchRequest::didCompleteRequestProgress(double)
{
    updateBatchProgress();
}

double QFBatchRequest::computeBatchProgress() const
{
    const std::lock_guard lock(mBatchMutex);
    if (mCount <= 0)
        return 0.0;
    double remaining = 0.0;
    for (const std::shared_ptr<QFRequestProtocol> &child : mRequestObjects)
        remaining += child->progress();
    // Children that ended count as 1 whatever their outcome. Of four with two left, at 0.5 and 0,
    // the result is (4 - 2 + 0.5) / 4 = 0.625.
    return (mCount - double(mRequestObjects.size()) + remaining) / mCount;
}

void QFBatchRequest::updateBatchProgress()
{
    // Nobody is shown the progress of a batch that does not show it.
    if (!showProgress())
        return;
    const double progress = computeBatchProgress();
    setProgress(progress);
    // The base class is named because the batch's own override calls updateBatchProgress, which
    // would recurse without end.
    QFBaseRequest::didCompleteRequestProgress(progress);
}
