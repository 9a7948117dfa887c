/*
 * Runs a three-step browser sign-in as a chain of callbacks: start() asks for a request token,
 * temporaryCredentialsReceived() opens the approval page, and handleCallback() trades the verifier
 * for the access token. Every ending goes through finish(), which clears the run's state before it
 * calls the completion. Each run has its own mExchanges object, and late answers and time-outs
 * compare against it to learn whether their run is still the current one. The table of pending
 * flows has no lock, so all of this must stay on one thread.
 */
#include "siteclient/KLOAuth1Flow.h"

#include "siteclient/KLSiteExchange.h"

#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"
#include "platform/system/Workspace.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrlQuery>

namespace {

Q_LOGGING_CATEGORY(lcOAuth1, "pixmosa.plugins.oauth1")

const QString kTokenKey = QStringLiteral("oauth_token");
const QString kTokenSecretKey = QStringLiteral("oauth_token_secret");
const QString kVerifierKey = QStringLiteral("oauth_verifier");
const QByteArray kFormType = QByteArrayLiteral("application/x-www-form-urlencoded");

// When a name occurs twice, the later value replaces the earlier one.
QVariantMap mapOf(const KLOAuth1Parameters &parameters)
{
    QVariantMap map;
    for (const auto &[name, value] : parameters)
        map.insert(name, value);
    return map;
}

// The flow of each service (by its request-token address) that is pending.
QHash<QUrl, QPointer<KLOAuth1Flow>> &pendingFlows()
{
    // QPointer turns null when its flow is destroyed, so an entry left behind by a dead flow is
    // harmless and needs no removal.
    static QHash<QUrl, QPointer<KLOAuth1Flow>> flows;
    return flows;
}

} // namespace

KLOAuth1Flow::KLOAuth1Flow(KLOAuth1Endpoints endpoints, KLOAuth1Credentials application, platform::Clock &clock,
                           std::chrono::milliseconds timeout)
    : mEndpoints(std::move(endpoints)), mApplication(std::move(application)), mClock(clock), mTimeout(timeout)
{
}

KLOAuth1Flow::~KLOAuth1Flow() = default;

platform::Error KLOAuth1Flow::loginCancelledError()
{
    return platform::Error::make(kLoginCanceledErrorDomain, kLoginCanceledErrorCode, kLoginCanceledErrorDomain);
}

platform::Error KLOAuth1Flow::refusal(const platform::HttpClientResponse &response)
{
    // At most 512 bytes of the body become the error's description, which keeps a whole error page
    // out of it.
    const QString reason = QString::fromUtf8(response.body.left(512)).trimmed();
    // The HTTP status is kept as the error's code, and only the domain depends on it: 401 gives
    // kInvalidAuthError, 500 gives kInternalError.
    const bool refused = response.status == 400 || response.status == 401 || response.status == 403;
    return platform::Error::make(refused ? kInvalidAuthError : kInternalError, response.status, reason);
}

void KLOAuth1Flow::start(const QString &callback, Completion completion)
{
    // Restarting a pending flow first completes its earlier run as cancelled, before the new
    // completion is stored.
    cancel();
    QPointer<KLOAuth1Flow> &pending = pendingFlows()[mEndpoints.requestToken];
    if (pending && pending != this)
        pending->cancel();
    pending = this;
    mCompletion = std::move(completion);
    mRequestToken.clear();
    mRequestSecret.clear();
    mVerifierReceived = false;
    // This object is both the owner of the run's transfers and the mark of the run, so it must be
    // new for each start.
    mExchanges = new QObject(this);
    const KLOAuth1Signer signer(mApplication);
    platform::HttpClientRequest request = platform::HttpClientRequest::post(mEndpoints.requestToken, {}, kFormType);
    // The signer has no token yet, so the header carries the signed callback address and leaves
    // oauth_token out.
    request.headers.set(QByteArrayLiteral("Authorization"),
                        signer.authorization("POST", mEndpoints.requestToken, {}, { { QStringLiteral("oauth_callback"), callback } }));
    send(std::move(request), [this](const platform::HttpClientResponse &response) { temporaryCredentialsReceived(response); });
    QObject *run = mExchanges;
    // finish() only schedules the run object's deletion, so the timer may still fire after the run
    // has ended; the comparison stops it from ending a newer run.
    mClock.after(mTimeout, run, [this, run] {
        if (run != mExchanges)
            return;
        qCInfo(lcOAuth1) << "The sign-in in the browser was not completed in time";
        finish(loginCancelledError());
    });
}

void KLOAuth1Flow::send(platform::HttpClientRequest request, std::function<void(const platform::HttpClientResponse &)> answered)
{
    QObject *run = mExchanges;
    platform::HttpTransfer *transfer = platform::HttpClient::shared().send(std::move(request), run);
    connect(transfer, &platform::HttpTransfer::finished, transfer, [this, run, transfer, answered = std::move(answered)] {
        const auto result = transfer->result();
        transfer->deleteLater();
        // An exchange of an earlier run that ended before it was let go.
        if (run != mExchanges)
            return;
        // A transport error, an HTTP refusal and a success part ways here; only a success reaches
        // the next step.
        if (!result.ok())
            finish(KLSiteExchange::siteError(result.error()));
        else if (!result->isSuccess())
            finish(refusal(*result));
        else
            answered(*result);
    });
}

void KLOAuth1Flow::temporaryCredentialsReceived(const platform::HttpClientResponse &response)
{
    const QVariantMap answer = mapOf(KLOAuth1Signer::formParameters(response.body));
    mRequestToken = answer.value(kTokenKey).toString();
    mRequestSecret = answer.value(kTokenSecretKey).toString();
    if (mRequestToken.isEmpty()) {
        finish(platform::Error::make(kInternalError, kInternalErrorCode, QStringLiteral("The service gave no request token")));
        return;
    }
    QUrl page = mEndpoints.authorize;
    QUrlQuery query(page);
    // The token is encoded beforehand because QUrlQuery leaves a plus sign as it is, and many
    // servers read that as a space: "a+b" goes out as "a%2Bb".
    query.addQueryItem(kTokenKey, QString::fromLatin1(KLOAuth1Signer::encoded(mRequestToken)));
    page.setQuery(query);
    // Once the page is open nothing more is sent; the run waits for handleCallback(), cancel() or
    // the time-out.
    if (const platform::Error error = platform::Workspace::shared().openURL(page); !error.isNull())
        finish(error);
}

bool KLOAuth1Flow::handleCallback(const QUrl &address)
{
    const QUrlQuery query(address);
    const QString token = query.queryItemValue(kTokenKey, QUrl::FullyDecoded);
    // The test for an empty request token matters while the first exchange is still running: an
    // address without oauth_token would otherwise compare equal to it. mVerifierReceived turns
    // away a repeated callback, so one verifier is traded once.
    if (!isPending() || mRequestToken.isEmpty() || mVerifierReceived || token != mRequestToken) {
        qCInfo(lcOAuth1) << "A sign-in callback that answers no pending sign-in was ignored";
        return false;
    }
    const QString verifier = query.queryItemValue(kVerifierKey, QUrl::FullyDecoded);
    // The right token without a verifier is taken as the user's refusal. The result is still true,
    // since the address did belong to this flow.
    if (verifier.isEmpty()) {
        finish(loginCancelledError());
        return true;
    }
    mVerifierReceived = true;
    // This step signs with the request token, and its secret becomes the second half of the
    // signing key.
    const KLOAuth1Signer signer({ mApplication.consumerKey, mApplication.consumerSecret, mRequestToken, mRequestSecret });
    platform::HttpClientRequest request = platform::HttpClientRequest::post(mEndpoints.accessToken, {}, kFormType);
    request.headers.set(QByteArrayLiteral("Authorization"),
                        signer.authorization("POST", mEndpoints.accessToken, {}, { { kVerifierKey, verifier } }));
    send(std::move(request), [this](const platform::HttpClientResponse &response) {
        const QVariantMap answer = mapOf(KLOAuth1Signer::formParameters(response.body));
        if (answer.value(kTokenKey).toString().isEmpty())
            finish(platform::Error::make(kInternalError, kInternalErrorCode, QStringLiteral("The service gave no access token")));
        else
            finish(answer);
    });
    return true;
}

void KLOAuth1Flow::cancel()
{
    if (isPending())
        finish(loginCancelledError());
}

void KLOAuth1Flow::finish(const platform::Result<QVariantMap> &answer)
{
    // The completion is moved out and the member emptied first, so isPending() is already false
    // when it runs and a second finish() has nothing to call.
    Completion completion = std::move(mCompletion);
    mCompletion = nullptr;
    // Stops the exchanges and the time-out of this run; what of them is
    // still on its way is told apart by its run.
    if (mExchanges) {
        // finish() can be called from a transfer's or the timer's own callback, so what belongs to
        // the run must outlive the current call.
        mExchanges->deleteLater();
        mExchanges = nullptr;
    }
    mRequestToken.clear();
    mRequestSecret.clear();
    // This must stay last: the completion may start the flow again, and clearing the fields after
    // it would wipe the new run's state.
    if (completion)
        completion(answer);
}
