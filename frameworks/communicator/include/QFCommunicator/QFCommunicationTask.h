#pragma once

#include "QFCommunicator/QFCommunicationRequest.h"
#include "QFCommunicator/QFCommunicationResponse.h"
#include "QFCommunicator/QFCommunicatorExport.h"

#include "platform/foundation/Operation.h"

#include <atomic>
#include <functional>

// One request as an operation of a QFCommunicationManager's queue: it posts the
// body on the queue's thread, waits there for the answer, and hands the
// outcome to the completion handler on the main thread, once, also when it is
// cancelled (before it ran or during the exchange).
class QFCOMMUNICATOR_EXPORT QFCommunicationTask : public platform::Operation
{
public:
    using CompletionHandler = std::function<void(const QFCommunicationResponse &)>;

    static constexpr std::chrono::milliseconds kCancelPollInterval { 50 };

    explicit QFCommunicationTask(QFCommunicationRequest request);

    quint64 taskIdentifier() const { return mTaskIdentifier; }
    void setTaskIdentifier(quint64 identifier) { mTaskIdentifier = identifier; }
    // Without a time-out the task waits as long as the exchange moves.
    bool shouldHandleTimeOutError() const { return mHandleTimeOut; }
    void setShouldHandleTimeOutError(bool handle) { mHandleTimeOut = handle; }
    double timeOutDurationInSeconds() const { return mTimeOutSeconds; }
    void setTimeOutDurationInSeconds(double seconds) { mTimeOutSeconds = seconds; }
    // Set before the task is queued.
    void setCompletionHandler(CompletionHandler handler) { mCompletionHandler = std::move(handler); }

protected:
    void main() override;

private:
    QFCommunicationResponse performTask();
    void sendResponse(QFCommunicationResponse response);

    QFCommunicationRequest mRequest;
    quint64 mTaskIdentifier = 0;
    bool mHandleTimeOut = false;
    double mTimeOutSeconds = 0;
    CompletionHandler mCompletionHandler;
    std::atomic<bool> mReported { false };
};
