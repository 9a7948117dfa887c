#pragma once

#include "platform/foundation/Error.h"
#include "platform/network/HttpClientRequest.h"
#include "platform/network/HttpClientResponse.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace platform {
class HttpTransfer;
}

// One HTTP exchange of a site request, run to its end on the request's own
// thread (the host's queue), which turns an event loop of its own meanwhile.
// Another thread may cancel it: the exchange in flight is stopped and ends
// with kHttpCancelled, and so does every later run.
class KLSiteExchange
{
public:
    using Progress = std::function<void(qint64 sent, qint64 total)>;

    platform::Result<platform::HttpClientResponse> run(platform::HttpClientRequest request, const Progress &progress = {});
    void cancel();
    bool isCancelled() const { return mCancelled.load(); }

    // Whether the error is the cancellation of an exchange.
    static bool isCancellation(const platform::Error &error);
    // The error as the publishing texts know it: no connection gives
    // kNetworkConnectionError -1004, a time-out kTimeoutConnectionError -1001;
    // others stay as they are.
    static platform::Error siteError(const platform::Error &error);

private:
    std::mutex mMutex;
    // The exchange in flight; it lives until run() has let it go here.
    platform::HttpTransfer *mTransfer = nullptr;
    std::atomic<bool> mCancelled { false };
};
