/*
 * Takes a request from its start to its single end. Every way of ending first claims the final
 * report through an atomic flag, then either sets the final status at once, when the delegate
 * takes no such report, or delivers the report and sets the status after it. The `request...`
 * methods post deliveries to the main thread, apart from completions that opted out, while the
 * `inform...` methods deliver in the calling thread. requestCompletedWithStatus is the shared last
 * step. The mutex guards the delegate, input, finished flag and observers, and is released before
 * a delegate or observer is called.
 */
#include "QFRequest/QFBaseRequest.h"

#include "QFRequestLog.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestDelegate.h"

#include "platform/foundation/Dispatch.h"

#include <utility>

QFBaseRequest::QFBaseRequest() = default;

QFBaseRequest::~QFBaseRequest() = default;

void QFBaseRequest::performRequest()
{
    // A cancel that came from another thread while the request was being
    // started holds: the request's own run sees it and ends.
    quint64 current = mStatus.load();
    // A failed exchange reloads `current`, so the loop looks again for a cancel before each try.
    // Only a cancelled status stops the change: any other one becomes running, so a caller that
    // must not start twice checks first, as the batch does.
    while (current != kQFRequestCancelled && !mStatus.compare_exchange_weak(current, kQFRequestRunning)) {
    }
}

void QFBaseRequest::cancelRequest()
{
    // Only marks the request. The final report is still unclaimed, so the run has to notice the
    // status and report the cancellation itself.
    setStatus(kQFRequestCancelled);
}

std::shared_ptr<QFRequestDelegate> QFBaseRequest::delegate() const
{
    const std::lock_guard lock(mMutex);
    // The strong pointer returned keeps the delegate alive for as long as the caller uses it, even
    // if setDelegate replaces it meanwhile.
    return mDelegate.lock();
}

void QFBaseRequest::setDelegate(std::weak_ptr<QFRequestDelegate> delegate)
{
    const std::lock_guard lock(mMutex);
    mDelegate = std::move(delegate);
}

QVariantMap QFBaseRequest::requestInfo() const
{
    const std::lock_guard lock(mMutex);
    return mRequestInfo;
}

void QFBaseRequest::setRequestInfo(const QVariantMap &info)
{
    const std::lock_guard lock(mMutex);
    mRequestInfo = info;
}

bool QFBaseRequest::isFinished() const
{
    const std::lock_guard lock(mMutex);
    return mFinished;
}

void QFBaseRequest::notifyWhenFinished(std::function<void()> finished)
{
    {
        const std::lock_guard lock(mMutex);
        // The test and the insertion share one lock. Otherwise the request could finish between
        // them and the observer would wait forever.
        if (!mFinished) {
            mFinishObservers.push_back(std::move(finished));
            return;
        }
    }
    // Called without the lock, so the observer may use the request again.
    finished();
}

std::shared_ptr<QFRequestProtocol> QFBaseRequest::sharedRequest()
{
    return shared_from_this();
}

void QFBaseRequest::cleanupRequest()
{
    const std::lock_guard lock(mMutex);
    mRequestInfo.clear();
}

bool QFBaseRequest::delegateTakes(unsigned report) const
{
    // An answer for this moment only: the delegate can be replaced before a posted delivery runs,
    // which is why the deliver methods ask again.
    const std::shared_ptr<QFRequestDelegate> target = delegate();
    return target && target->respondsTo(QFRequestDelegate::Report(report));
}

bool QFBaseRequest::claimFinalReport(const char *report)
{
    // exchange returns the former value, so of several threads ending the request at once exactly
    // one gets true. Nothing here resets the flag.
    if (!mFinalReportClaimed.exchange(true))
        return true;
    qCWarning(lcRequest) << "A request of" << typeid(*this).name() << "reported its end twice; the later report ("
                         << report << ") is dropped";
    return false;
}

void QFBaseRequest::requestCompletedWithStatus(quint64 status)
{
    // The order matters: observers find the final status set and the input cleared.
    setStatus(status);
    cleanupRequest();
    std::vector<std::function<void()>> observers;
    {
        // The flag and the swap belong to one locked step: an observer is either in the swapped
        // list or sees the flag in notifyWhenFinished, so each is called once.
        const std::lock_guard lock(mMutex);
        mFinished = true;
        observers.swap(mFinishObservers);
    }
    for (const std::function<void()> &observer : observers)
        observer();
}

// --- Reports -----------------------------------------------------------------------------------------------------

void QFBaseRequest::requestCompletedWithInfo(const QVariantMap &info)
{
    if (!claimFinalReport("completion"))
        return;
    // With no taker there is no trip to the main thread; the request ends before this call
    // returns.
    if (!delegateTakes(QFRequestDelegate::kPerformReport)) {
        requestCompletedWithStatus(kQFRequestCompleted);
        return;
    }
    // The posted block holds `self`, so the request lives until its report is delivered.
    if (invokeCompletionInMainThread())
        platform::dispatchMain([self = shared_from_this(), info] { self->deliverCompletion(info); });
    else
        deliverCompletion(info);
}

void QFBaseRequest::requestFailedWithError(const platform::Error &error)
{
    if (!claimFinalReport("failure"))
        return;
    if (!delegateTakes(QFRequestDelegate::kErrorReport)) {
        requestCompletedWithStatus(kQFRequestFailed);
        return;
    }
    platform::dispatchMain([self = shared_from_this(), error] { self->deliverError(error); });
}

void QFBaseRequest::requestCancelled()
{
    if (!claimFinalReport("cancellation"))
        return;
    if (!delegateTakes(QFRequestDelegate::kCancelReport)) {
        requestCompletedWithStatus(kQFRequestCancelled);
        return;
    }
    platform::dispatchMain([self = shared_from_this()] { self->deliverCancellation(); });
}

void QFBaseRequest::didcompleteRequestWithCallbackInfo(const std::shared_ptr<QFRequestCallback> &callback, quint64 status)
{
    if (!claimFinalReport("prepared callback"))
        return;
    const unsigned report = status == kQFRequestCompleted ? QFRequestDelegate::kPerformReport
        : status == kQFRequestCancelled                   ? QFRequestDelegate::kCancelReport
        : status == kQFRequestFailed                      ? QFRequestDelegate::kErrorReport
                                                          : 0u;
    // A status that is not final, such as running, maps to 0: nobody is told, yet the request is
    // ended with that status.
    if (report == 0u || !delegateTakes(report)) {
        requestCompletedWithStatus(status);
        return;
    }
    // Failures and cancellations reach the main thread, as every other one does.
    if (status != kQFRequestCompleted || invokeCompletionInMainThread())
        platform::dispatchMain([self = shared_from_this(), callback, status] { self->deliverCallback(callback, status); });
    else
        deliverCallback(callback, status);
}

void QFBaseRequest::didCompleteRequestProgress(double progress)
{
    // Once an end is claimed no further progress is posted, even if the final report still waits
    // in the main queue.
    if (mFinalReportClaimed.load() || !showProgress() || !delegateTakes(QFRequestDelegate::kProgressReport))
        return;
    // Reported in single precision, as progress indicators take it.
    const double shown = double(float(progress));
    platform::dispatchMain([self = shared_from_this(), shown] { self->deliverProgress(shown); });
}

void QFBaseRequest::endWithoutReport(quint64 status)
{
    if (claimFinalReport("end without report"))
        requestCompletedWithStatus(status);
}

void QFBaseRequest::informRequestCompletionWithInfo(const QVariantMap &info)
{
    if (claimFinalReport("completion"))
        deliverCompletion(info);
}

void QFBaseRequest::informRequestError(const platform::Error &error)
{
    if (claimFinalReport("failure"))
        deliverError(error);
}

void QFBaseRequest::informRequestCancellation()
{
    if (claimFinalReport("cancellation"))
        deliverCancellation();
}

// --- Delivery ----------------------------------------------------------------------------------------------------

void QFBaseRequest::deliverCompletion(const QVariantMap &info)
{
    auto callback = std::make_shared<QFRequestCallback>();
    callback->successInfo = info;
    // The delegate may have gone since the delivery was posted; the request is then completed
    // without a report.
    if (const std::shared_ptr<QFRequestDelegate> target = delegate(); target && target->respondsTo(QFRequestDelegate::kPerformReport))
        target->didPerformWithInfo(callback, sharedRequest());
    // Comes after the delegate's call, because it clears the request info that the delegate may
    // still read.
    requestCompletedWithStatus(kQFRequestCompleted);
}

void QFBaseRequest::deliverError(const platform::Error &error)
{
    auto callback = std::make_shared<QFRequestCallback>();
    callback->error = error;
    if (const std::shared_ptr<QFRequestDelegate> target = delegate(); target && target->respondsTo(QFRequestDelegate::kErrorReport))
        target->didErrorOccurred(callback, sharedRequest());
    requestCompletedWithStatus(kQFRequestFailed);
}

void QFBaseRequest::deliverCancellation()
{
    if (const std::shared_ptr<QFRequestDelegate> target = delegate(); target && target->respondsTo(QFRequestDelegate::kCancelReport))
        target->didCancel(nullptr, sharedRequest());
    requestCompletedWithStatus(kQFRequestCancelled);
}

void QFBaseRequest::deliverProgress(double progress)
{
    // Progress posted before the end still arrives before it; none after it.
    if (isFinished())
        return;
    if (const std::shared_ptr<QFRequestDelegate> target = delegate(); target && target->respondsTo(QFRequestDelegate::kProgressReport))
        target->didCompleteProgress(progress, sharedRequest());
}

void QFBaseRequest::deliverCallback(const std::shared_ptr<QFRequestCallback> &callback, quint64 status)
{
    // The status picks the delegate's method, and the prepared callback is handed on as it came,
    // null included.
    if (const std::shared_ptr<QFRequestDelegate> target = delegate()) {
        if (status == kQFRequestCompleted && target->respondsTo(QFRequestDelegate::kPerformReport))
            target->didPerformWithInfo(callback, sharedRequest());
        else if (status == kQFRequestCancelled && target->respondsTo(QFRequestDelegate::kCancelReport))
            target->didCancel(callback, sharedRequest());
        else if (status == kQFRequestFailed && target->respondsTo(QFRequestDelegate::kErrorReport))
            target->didErrorOccurred(callback, sharedRequest());
    }
    requestCompletedWithStatus(status);
}
