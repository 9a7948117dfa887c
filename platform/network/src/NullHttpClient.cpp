/*
 * Answers requests with a transfer that has already failed, for programs without a network
 * connection. The reason given at construction goes into each error.
 */
#include "platform/network/NullHttpClient.h"

#include "HttpErrors.h"
#include "platform/foundation/Clock.h"

namespace platform {

namespace {

// A transfer that ends as soon as it is made, without sending anything.
class RefusedHttpTransfer final : public HttpTransfer
{
public:
    RefusedHttpTransfer(HttpClientRequest request, Clock &clock, const Error &refusal, QObject *owner)
        : HttpTransfer(std::move(request), clock, owner)
    {
        // Failing here means that send() returns a transfer whose outcome is already decided.
        fail(refusal);
    }

protected:
    // Nothing was started, so there is nothing to stop.
    void stopTransport() override {}
};

} // namespace

NullHttpClient::NullHttpClient(QString reason) : mReason(std::move(reason)) {}

HttpTransfer *NullHttpClient::send(HttpClientRequest request, QObject *owner)
{
    return new RefusedHttpTransfer(std::move(request), Clock::steady(),
                                   httpError(kHttpNetworkUnavailable, QStringLiteral("This program has no network connection."), mReason),
                                   owner);
}

} // namespace platform
