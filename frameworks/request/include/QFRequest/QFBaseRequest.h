#pragma once

#include "QFRequest/QFRequestExport.h"
#include "QFRequest/QFRequestProtocol.h"

#include "platform/foundation/Error.h"

#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct QFRequestCallback;

// The base of every request. A subclass overrides performRequest() (calling
// the base first, which makes it running), does its work, and ends through
// exactly one report: requestCompletedWithInfo(), requestFailedWithError(),
// requestCancelled() or didcompleteRequestWithCallbackInfo(); a second
// report is dropped with a warning. The report reaches the delegate when it
// takes it (QFRequestDelegate::Reports), then the final status is set and
// cleanupRequest() runs, so requestInfo() is empty once the delegate has heard
// of the end.
//
// Threads: completion is delivered on the main thread, later, unless
// invokeCompletionInMainThread() is off (then on the reporting thread, at
// once); failure, cancellation and progress always on the main thread,
// later. The request stays alive until its posted reports ran.
//
// Requests live in std::shared_ptr (std::make_shared); the delegate is held
// weakly. Every member is safe to call from any thread.
class QFREQUEST_EXPORT QFBaseRequest : public QFRequestProtocol, public std::enable_shared_from_this<QFBaseRequest>
{
public:
    QFBaseRequest();
    ~QFBaseRequest() override;
    QFBaseRequest(const QFBaseRequest &) = delete;
    QFBaseRequest &operator=(const QFBaseRequest &) = delete;

    // Status running.
    void performRequest() override;
    // Status cancelled. Subclasses stop their work and report requestCancelled().
    void cancelRequest() override;

    std::shared_ptr<QFRequestDelegate> delegate() const override;
    void setDelegate(std::weak_ptr<QFRequestDelegate> delegate) override;
    double progress() const override { return mProgress.load(); }
    void setProgress(double progress) override { mProgress.store(progress); }
    bool showProgress() const override { return mShowProgress.load(); }
    void setShowProgress(bool show) override { mShowProgress.store(show); }
    QVariantMap requestInfo() const override;
    void setRequestInfo(const QVariantMap &info) override;
    bool isThreadSafe() const override { return mIsThreadSafe.load(); }
    void setIsThreadSafe(bool threadSafe) override { mIsThreadSafe.store(threadSafe); }
    quint64 status() const override { return mStatus.load(); }
    void notifyWhenFinished(std::function<void()> finished) override;
    // On by default.
    bool invokeCompletionInMainThread() const { return mInvokeCompletionInMainThread.load(); }
    void setInvokeCompletionInMainThread(bool mainThread) { mInvokeCompletionInMainThread.store(mainThread); }
    // Whether the final report has been delivered.
    bool isFinished() const;

protected:
    // Releases what the work held; the base clears the request info.
    virtual void cleanupRequest();

    // The reports; each ends the request.
    void requestCompletedWithInfo(const QVariantMap &info);
    void requestFailedWithError(const platform::Error &error);
    void requestCancelled();
    // Completed (2), cancelled (3) or failed (4) with a callback made by the
    // subclass (a batch's lists); any other status ends with no report.
    void didcompleteRequestWithCallbackInfo(const std::shared_ptr<QFRequestCallback> &callback, quint64 status);
    // Reports the progress the subclass has set (when shown and taken).
    void didCompleteRequestProgress(double progress);
    // Ends the request with the final status and tells its delegate nothing:
    // for a request performed synchronously, whose caller has its result.
    void endWithoutReport(quint64 status);

    // The same reports delivered at once on the calling thread, for a
    // subclass that is already where its delegate expects them.
    void informRequestCompletionWithInfo(const QVariantMap &info);
    void informRequestError(const platform::Error &error);
    void informRequestCancellation();

    void setStatus(quint64 status) { mStatus.store(status); }
    // Whether one of the reports has been made (it may still be on its way).
    bool hasReportedEnd() const { return mFinalReportClaimed.load(); }
    std::shared_ptr<QFRequestProtocol> sharedRequest();

private:
    // True for the first report of the request, false (logged) after it.
    bool claimFinalReport(const char *report);
    void deliverCompletion(const QVariantMap &info);
    void deliverError(const platform::Error &error);
    void deliverCancellation();
    void deliverProgress(double progress);
    void deliverCallback(const std::shared_ptr<QFRequestCallback> &callback, quint64 status);
    // Sets the final status, cleans up and tells those waiting.
    void requestCompletedWithStatus(quint64 status);
    bool delegateTakes(unsigned report) const;

    mutable std::mutex mMutex;
    std::weak_ptr<QFRequestDelegate> mDelegate;
    QVariantMap mRequestInfo;
    std::vector<std::function<void()>> mFinishObservers;
    bool mFinished = false;
    std::atomic<bool> mShowProgress { false };
    std::atomic<bool> mIsThreadSafe { false };
    std::atomic<bool> mInvokeCompletionInMainThread { true };
    std::atomic<bool> mFinalReportClaimed { false };
    std::atomic<double> mProgress { 0.0 };
    std::atomic<quint64> mStatus { kQFRequestIdle };
};
