/*
 * Carries one request from body to answer on the queue's thread, where a local event loop turns
 * until the exchange ends. The outcome then goes to the main thread through sendResponse(). The
 * flag mReported is shared by main() and the completion callback, so that a task that ran does not
 * report again when it finishes.
 */
#include "QFCommunicator/QFCommunicationTask.h"

#include "QFCommunicator/QFCommunicatorErrors.h"
#include "QFCommunicator/QFHTTPHandler.h"

#include "platform/foundation/Dispatch.h"
#include "platform/network/HttpClientError.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>

QFCommunicationTask::QFCommunicationTask(QFCommunicationRequest request) : mRequest(std::move(request))
{
    // A task cancelled before it ran reports that too: every queued task reports once.
    setCompletionCallback([this] {
        if (!mReported)
            sendResponse(QFCommunicationResponse(platform::Error::make(
                platform::kHttpClientErrorDomain, platform::kHttpCancelled, QStringLiteral("The request was cancelled."))));
    });
}

void QFCommunicationTask::main() { sendResponse(performTask()); }

QFCommunicationResponse QFCommunicationTask::performTask()
{
    const platform::Result<QByteArray> body = mRequest.getRequestData();
    if (!body)
        return QFCommunicationResponse(body.error());
    // Rounding up keeps a tiny time-out from becoming zero, which would mean no limit: 0.0004
    // seconds give 1 ms, not 0.
    const auto timeout = mHandleTimeOut ? std::chrono::milliseconds(qint64(std::ceil(mTimeOutSeconds * 1000)))
                                        : std::chrono::milliseconds(0);
    QEventLoop loop;
    QFHTTPHandler handler(mRequest.requestURL());
    handler.setMimeType(mRequest.contentType());
    std::optional<platform::Result<platform::HttpClientResponse>> outcome;
    handler.postData(
        *body,
        [&](const platform::Result<platform::HttpClientResponse> &result) {
            // The references to the local variables hold because performTask() does not return
            // before the outcome is set.
            outcome = result;
            loop.quit();
        },
        timeout);
    // The timer fires in the loop below, on the handler's own thread. Cancelling does not leave
    // the loop directly: the handler ends the exchange with an error, and that outcome quits it.
    QTimer cancelWatch;
    QObject::connect(&cancelWatch, &QTimer::timeout, &handler, [&] {
        if (isCancelled())
            handler.cancel();
    });
    cancelWatch.start(kCancelPollInterval);
    // A quit() before exec() is lost, so an outcome that is already there must skip the loop, or
    // it would go on turning.
    if (!outcome)
        loop.exec();
    if (!outcome->ok() && outcome->error().domain() == platform::kHttpClientErrorDomain
        && outcome->error().code() == platform::kHttpTimedOut && mHandleTimeOut)
        return QFCommunicationResponse(platform::Error(kQFCommunicatorErrorDomain,
                                                       kQFCommunicator_communicationTimeoutError));
    return QFCommunicationResponse(*outcome);
}

void QFCommunicationTask::sendResponse(QFCommunicationResponse response)
{
    mReported = true;
    // The closure holds its own handler and response, so it does not need the task when the main
    // thread gets to it.
    if (mCompletionHandler)
        platform::dispatchMain([handler = mCompletionHandler, response = std::move(response)] { handler(response); });
}
