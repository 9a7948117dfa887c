/*
 * Turns an asynchronous HTTP transfer into a blocking call: run sends the request and spins a
 * local event loop until it finishes, while cancel reaches it through mTransfer, which the mutex
 * guards.
 */
#include "siteclient/KLSiteExchange.h"

#include "platform/network/HttpClient.h"
#include "platform/network/HttpClientError.h"
#include "platform/network/HttpTransfer.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <QEventLoop>

namespace {

constexpr qint64 kCannotConnectCode = -1004;
constexpr qint64 kTimedOutCode = -1001;

platform::Error cancelledError()
{
    return platform::Error::make(platform::kHttpClientErrorDomain, platform::kHttpCancelled, QStringLiteral("Cancelled"));
}

} // namespace

platform::Result<platform::HttpClientResponse> KLSiteExchange::run(platform::HttpClientRequest request, const Progress &progress)
{
    QEventLoop loop;
    platform::HttpTransfer *transfer = nullptr;
    {
        // Held over both the check and the send: a cancel comes either before, and nothing is
        // sent, or after, and finds mTransfer set.
        const std::lock_guard lock(mMutex);
        if (mCancelled.load())
            return cancelledError();
        transfer = platform::HttpClient::shared().send(std::move(request), &loop);
        mTransfer = transfer;
    }
    QObject::connect(transfer, &platform::HttpTransfer::finished, &loop, &QEventLoop::quit);
    if (progress)
        QObject::connect(transfer, &platform::HttpTransfer::uploadProgress, &loop, progress);
    // A transfer that finished before the connect has already emitted its signal; entering the
    // loop would then wait for a quit that never comes.
    if (!transfer->isFinished())
        loop.exec();
    // mTransfer is cleared under the lock while loop still exists, so a later cancel has no stale
    // pointer to post to.
    const std::lock_guard lock(mMutex);
    mTransfer = nullptr;
    return transfer->result();
}

void KLSiteExchange::cancel()
{
    const std::lock_guard lock(mMutex);
    mCancelled.store(true);
    // Queued, so the transfer cancels from its own thread's event loop, not inside this call.
    if (mTransfer)
        QMetaObject::invokeMethod(mTransfer, &platform::HttpTransfer::cancel, Qt::QueuedConnection);
}

bool KLSiteExchange::isCancellation(const platform::Error &error)
{
    return error.domain() == platform::kHttpClientErrorDomain && error.code() == platform::kHttpCancelled;
}

platform::Error KLSiteExchange::siteError(const platform::Error &error)
{
    if (error.domain() != platform::kHttpClientErrorDomain)
        return error;
    if (error.code() == platform::kHttpConnectionFailed)
        return platform::Error::make(kNetworkConnectionError, kCannotConnectCode, error.localizedDescription());
    if (error.code() == platform::kHttpTimedOut)
        return platform::Error::make(kTimeoutConnectionError, kTimedOutCode, error.localizedDescription());
    return error;
}
