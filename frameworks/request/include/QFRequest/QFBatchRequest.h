#pragma once

#include "QFRequest/QFBaseRequest.h"
#include "QFRequest/QFRequestDelegate.h"
#include "QFRequest/QFRequestExport.h"

#include <QVariantList>

#include <memory>
#include <mutex>
#include <optional>

class ThreadQueue;

// Runs its children one after another and reports them as one. The children
// are the std::shared_ptr<QFRequestProtocol> list under kRequestObjects of
// its request info, each made with the batch (asDelegate()) as its delegate
// by whoever built the batch.
//
// A child's failure or cancellation does not stop the batch: it collects the
// failures (kErrorDetails, kRequestInfo) and the completed children's
// results, and ends completed when nothing failed, failed (with both lists)
// when something did. Cancelling the batch cancels the running child and
// starts no other; the batch ends cancelled, with what it collected, once
// that child has reported.
//
// Each next child starts later, from the event loop of the thread that
// performed the batch, whichever thread the previous child reported on: the
// stack never grows with the number of children, and every child runs where
// the batch runs. Perform it on the main thread or in a QFRequestOperation.
class QFREQUEST_EXPORT QFBatchRequest : public QFBaseRequest, public QFRequestDelegate
{
public:
    QFBatchRequest();
    ~QFBatchRequest() override;

    // The batch as its children's delegate.
    std::weak_ptr<QFRequestDelegate> asDelegate();

    void performRequest() override;
    void cancelRequest() override;

    // Number of children when the batch started.
    double count() const;
    // The children still to run; the first is the one running.
    QList<std::shared_ptr<QFRequestProtocol>> requestObjects() const;

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                   const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &request) override;
    // A child's own progress report; also the batch's (its argument is not read).
    void didCompleteRequestProgress(double progress) override;

protected:
    // Starts the first remaining child, or ends the batch.
    void performNextRequest();
    // Tells the batch's delegate of the ended child and drops it from the list.
    void didProcessRequest(const std::shared_ptr<QFRequestProtocol> &request,
                           const std::shared_ptr<QFRequestCallback> &callback);

private:
    std::shared_ptr<QFRequestCallback> collectedCallback(bool withErrors) const;
    void childEnded(const std::shared_ptr<QFRequestProtocol> &request, const std::shared_ptr<QFRequestCallback> &callback,
                    bool updateProgress);
    double computeBatchProgress() const;
    void updateBatchProgress();

    mutable std::mutex mBatchMutex;
    QList<std::shared_ptr<QFRequestProtocol>> mRequestObjects;
    std::optional<QVariantList> mErrorList;
    std::optional<QVariantList> mSuccessArray;
    double mCount = 0;
    bool mShouldUpdateProgress = false;
    std::unique_ptr<ThreadQueue> mQueue;
};
