#pragma once

#include "QFRequest/QFRequestExport.h"

#include <memory>

class QFRequestProtocol;
struct QFRequestCallback;

// Whom a request reports to. A delegate says, when it is made, which reports
// it takes (Reports); a request sends only those, and does without the others
// as the request's rules say (a completion nobody takes only sets the status).
// The methods of the reports a delegate does not take are never called.
//
// Threads: failure, cancellation and progress arrive on the main thread;
// completion on the main thread unless the request's
// invokeCompletionInMainThread() is off, then on the thread that finished it.
class QFREQUEST_EXPORT QFRequestDelegate
{
public:
    enum Report : unsigned {
        kPerformReport = 1u << 0,         // didPerformWithInfo
        kErrorReport = 1u << 1,           // didErrorOccurred
        kCancelReport = 1u << 2,          // didCancel
        kProgressReport = 1u << 3,        // didCompleteProgress
        kRequestProgressReport = 1u << 4, // didCompleteRequestProgress
        kPerformRequestReport = 1u << 5,  // didPerformRequest of a batch's delegate
    };
    using Reports = unsigned;
    static constexpr Reports kAllReports = 0x3f;

    explicit QFRequestDelegate(Reports reports) : mReports(reports) {}
    virtual ~QFRequestDelegate();

    bool respondsTo(Report report) const { return (mReports & report) != 0; }

    // The request completed: callback.successInfo, or a batch's lists.
    virtual void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                                    const std::shared_ptr<QFRequestProtocol> &request);
    // The request failed: callback.error, or a batch's lists.
    virtual void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                                  const std::shared_ptr<QFRequestProtocol> &request);
    // The request was cancelled; a batch hands the lists it collected, others none.
    virtual void didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                           const std::shared_ptr<QFRequestProtocol> &request);
    virtual void didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &request);
    // A child tells its batch that its progress changed.
    virtual void didCompleteRequestProgress(double progress);

private:
    Reports mReports;
};

// The delegate of a batch also hears of each child that ended, whatever its
// outcome, before the batch goes on.
class QFREQUEST_EXPORT QFBatchRequestDelegate : public QFRequestDelegate
{
public:
    using QFRequestDelegate::QFRequestDelegate;

    // The child's callback, or none for a cancelled child.
    virtual void didPerformRequest(const std::shared_ptr<QFRequestProtocol> &child,
                                   const std::shared_ptr<QFRequestCallback> &callback);
};
