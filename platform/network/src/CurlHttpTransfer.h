#pragma once

#include "platform/network/HttpTransfer.h"

#include <atomic>
#include <memory>
#include <thread>

namespace platform {

// A transfer whose bytes libcurl moves on a thread of its own, reading the
// body there straight from the request's bytes or file: the answer's head,
// body and end are handed back to the transfer's thread. It takes requests
// sent directly (no proxy) whose redirects are the answer or are followed no
// less safe (see CurlHttpTransfer::takes).
class CurlHttpTransfer final : public HttpTransfer
{
    Q_OBJECT

public:
    CurlHttpTransfer(HttpClientRequest request, Clock &clock, QObject *owner);
    // Stops the exchange and waits for its thread.
    ~CurlHttpTransfer() override;

    // Whether this back-end sends the request as the Qt one would.
    static bool takes(const HttpClientRequest &request);

    struct Exchange;

protected:
    void stopTransport() override;

private:
    void run(Exchange &exchange);
    void finishOnThisThread(int result, const QString &reason);
    void joinThread();

    std::unique_ptr<Exchange> mExchange;
    std::atomic<bool> mStopped = false;
    std::thread mThread;
};

} // namespace platform
