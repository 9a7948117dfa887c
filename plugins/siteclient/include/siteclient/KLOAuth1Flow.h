#pragma once

#include "siteclient/KLOAuth1Signer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace platform {
struct HttpClientRequest;
struct HttpClientResponse;
} // namespace platform

// Lets go of an object of the main thread once the call in progress has
// returned: a flow may be let go from its own completion.
struct KLLaterDeleter
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// The three addresses of a service's OAuth 1 sign-in.
struct KLOAuth1Endpoints
{
    QUrl requestToken;
    QUrl authorize;
    QUrl accessToken;
};

// The browser sign-in of OAuth 1, on the main thread: a request token for
// the callback address, the user's approval on the service's page in the
// browser, then the verifier the callback brings traded for the user's token
// and secret. Only a callback naming this flow's request token is taken; any
// other (another flow's, an old one's, a forged one) is refused and the flow
// goes on. A flow whose callback does not come within the time-out ends as
// the user's cancellation (kLoginCanceledErrorDomain -1000), as does one the
// user refused on the service's page, and as does a pending flow of the same
// service when another one starts. The completion runs once.
class KLOAuth1Flow : public QObject
{
public:
    // The access token's answer: every field the service gave
    // ("oauth_token", "oauth_token_secret" and the service's own).
    using Completion = std::function<void(const platform::Result<QVariantMap> &answer)>;
    static constexpr std::chrono::milliseconds kDefaultTimeout { std::chrono::minutes(5) };

    KLOAuth1Flow(KLOAuth1Endpoints endpoints, KLOAuth1Credentials application, platform::Clock &clock = platform::Clock::steady(),
                 std::chrono::milliseconds timeout = kDefaultTimeout);
    ~KLOAuth1Flow() override;

    void start(const QString &callback, Completion completion);
    // Takes the callback address when it answers this flow; false otherwise.
    bool handleCallback(const QUrl &address);
    // Ends a pending flow as cancelled by the user.
    void cancel();
    bool isPending() const { return static_cast<bool>(mCompletion); }

    static platform::Error loginCancelledError();

private:
    void send(platform::HttpClientRequest request, std::function<void(const platform::HttpClientResponse &)> answered);
    void temporaryCredentialsReceived(const platform::HttpClientResponse &response);
    void finish(const platform::Result<QVariantMap> &answer);
    static platform::Error refusal(const platform::HttpClientResponse &response);

    const KLOAuth1Endpoints mEndpoints;
    const KLOAuth1Credentials mApplication;
    platform::Clock &mClock;
    const std::chrono::milliseconds mTimeout;
    Completion mCompletion;
    QString mRequestToken;
    QString mRequestSecret;
    bool mVerifierReceived = false;
    QObject *mExchanges = nullptr;
};
