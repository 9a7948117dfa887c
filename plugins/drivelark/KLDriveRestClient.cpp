/*
 * Turns asynchronous HTTP transfers into blocking, signed calls. call() repeats callOnce() on
 * transient failures, callOnce() takes a token from accessToken() and sends through exchange(),
 * and refresh() uses exchange() too, but unsigned. A failure comes back as a reply, which
 * errorOf() turns into an error. mTransfer and mLoop are touched on the client's thread only;
 * other threads go through cancel(). Once set, the cancel flag stays set, so a cancelled client is
 * of no further use.
 */
#include "KLDriveRestClient.h"

#include "KLDriveTokenEndpoint.h"
#include "KLDrivelarkLog.h"

#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

// Header names match in any case; the first match wins, and a missing header gives an empty value.
QByteArray KLDriveReply::header(const QByteArray &name) const
{
    for (const auto &[field, value] : headers) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// mItemName is declared before mAuthorization, so it is already filled when load() reads it; the
// parameter has been moved from by then.
KLDriveRestClient::KLDriveRestClient(KLDriveSettings settings, QString itemName)
    : mSettings(std::move(settings)), mItemName(std::move(itemName)), mAuthorization(KLDriveAuthorization::load(mItemName))
{
}

KLDriveRestClient::~KLDriveRestClient() = default;

void KLDriveRestClient::cancel()
{
    // The flag is set at once, so calls not yet begun fail without waiting for the queued part.
    mCancelled.store(true);
    // Queued to the client's thread, because the transfer and the loop belong there. It runs when
    // that thread next processes events, normally inside the very loop it has to quit.
    QMetaObject::invokeMethod(
        &mContext, [this] {
            if (mTransfer)
                mTransfer->cancel();
            if (mLoop)
                mLoop->quit();
        },
        Qt::QueuedConnection);
}

KLDriveReply KLDriveRestClient::exchange(const QByteArray &verb, const QUrl &url, const Headers &headers, const QByteArray &body)
{
    // Status 0 marks an answer that never came from the service, here as for network errors.
    if (mCancelled.load())
        return { 0, {}, {}, QStringLiteral("cancelled") };
    platform::HttpClientRequest request;
    request.method = verb;
    request.url = url;
    for (const auto &[name, value] : headers)
        request.headers.append(name, value);
    request.body = body;
    request.redirects = platform::HttpRedirects::Manual;
    QEventLoop loop;
    mTransfer = platform::HttpClient::shared().send(std::move(request), &mContext);
    mLoop = &loop;
    QObject::connect(mTransfer, &platform::HttpTransfer::finished, &loop, &QEventLoop::quit);
    // A transfer that is already finished sends no further signal, and the loop would wait for
    // ever.
    if (!mTransfer->isFinished())
        loop.exec();
    // The loop is a local, so the pointer must not outlast it.
    mLoop = nullptr;
    // A cancel quits the loop as well: the transfer is let go, which stops it.
    KLDriveReply reply;
    if (mTransfer->isFinished()) {
        const platform::Result<platform::HttpClientResponse> answer = mTransfer->result();
        if (answer) {
            reply.status = answer->status;
            reply.body = answer->body;
            reply.headers = answer->headers.fields();
        } else {
            reply.networkError = answer.error().localizedDescription();
        }
    } else {
        // Status stays 0, which counts as transient; call() therefore checks the cancel flag
        // before it repeats.
        reply.networkError = QStringLiteral("cancelled");
    }
    // The member is cleared before the deletion, so nothing can reach a transfer being destroyed.
    delete std::exchange(mTransfer, nullptr);
    return reply;
}

bool KLDriveRestClient::waitBeforeRetry(int attempt)
{
    // With a first delay of 500 ms, attempts 0, 1 and 3 wait 500, 1000 and 4000 ms. The exponent
    // stops at 10, so the factor never exceeds 1024 and the shift cannot overflow.
    const auto delay = mSettings.firstRetryDelay * (1 << std::min(attempt, 10));
    // A cancel that arrives after this check still ends the wait, as its queued call is handled by
    // the loop. A delay of zero skips the loop.
    if (delay.count() > 0 && !mCancelled.load()) {
        QEventLoop loop;
        mLoop = &loop;
        QTimer::singleShot(delay, &loop, &QEventLoop::quit);
        loop.exec();
        mLoop = nullptr;
    }
    return !mCancelled.load();
}

// Trades the refresh token for a new sign-in. On failure it returns false and leaves the cause in
// mAuthorizationError, where errorOf() finds it.
bool KLDriveRestClient::refresh()
{
    if (!mAuthorization || mAuthorization->refreshToken.isEmpty()) {
        mAuthorizationError = platform::Error::make(kGoogleDrivePermissionError, 401,
                                                    QStringLiteral("The cloud drive account is not signed in. Sign in again."));
        return false;
    }
    const Headers headers { { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded") } };
    const KLDriveReply reply = exchange("POST", mSettings.tokenUrl, headers,
                                        KLDriveTokenEndpoint::refreshForm(mSettings, mAuthorization->refreshToken));
    // No answer says nothing about the grant, so the stored sign-in is kept for a later try.
    if (reply.status == 0) {
        mAuthorizationError = errorOf(reply);
        return false;
    }
    // The current refresh token goes along with the answer to be read.
    platform::Result<KLDriveAuthorization> renewed = KLDriveTokenEndpoint::authorizationOf(
        reply.status, reply.body, mAuthorization->refreshToken, QDateTime::currentDateTimeUtc());
    if (!renewed) {
        mAuthorizationError = renewed.error();
        // A grant the service revoked is of no more use: the account signs in again.
        if (mAuthorizationError.code() == 401) {
            // Dropped from both the store and memory, so later calls fail in accessToken() without
            // asking the service.
            KLDriveAuthorization::remove(mItemName);
            mAuthorization.reset();
        }
        return false;
    }
    mAuthorization = renewed.value();
    // A failed save costs only persistence: this client goes on with the new token in memory.
    if (!mAuthorization->save(mItemName))
        qCWarning(lcDrivelark) << "the renewed sign-in is used but could not be kept";
    return true;
}

// A forced refresh ignores the expiry, for a token the service has refused although it still
// looked valid.
QString KLDriveRestClient::accessToken(bool forceRefresh)
{
    if (!mAuthorization) {
        mAuthorizationError = platform::Error::make(kGoogleDrivePermissionError, 401,
                                                    QStringLiteral("The cloud drive account is not signed in. Sign in again."));
        return {};
    }
    if ((forceRefresh || mAuthorization->needsRefresh(QDateTime::currentDateTimeUtc())) && !refresh())
        return {};
    return mAuthorization->accessToken;
}

KLDriveReply KLDriveRestClient::callOnce(const QByteArray &verb, const QUrl &url, const Headers &headers, const QByteArray &body)
{
    // The first round uses the token at hand, the second forces a refresh. An answer of 401 and
    // then 200 takes two sends with a refresh between them; a second 401 is returned as it is.
    for (bool refreshed : { false, true }) {
        const QString token = accessToken(refreshed);
        // No token means nothing is sent. The made-up 401 leads errorOf() to the stored sign-in
        // error, and as it is not transient, call() does not repeat it.
        if (token.isEmpty())
            return { 401, {}, {}, {} };
        // Signed on a copy, so the second round does not carry the refused token as well.
        Headers signedHeaders = headers;
        signedHeaders.append({ QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toLatin1() });
        KLDriveReply reply = exchange(verb, url, signedHeaders, body);
        if (reply.status != 401 || refreshed)
            return reply;
    }
    // The second round always returns.
    Q_UNREACHABLE();
}

KLDriveReply KLDriveRestClient::call(const QByteArray &verb, const QUrl &url, const Headers &headers, const QByteArray &body)
{
    KLDriveReply reply = callOnce(verb, url, headers, body);
    // A limit of 3 allows up to four rounds of callOnce(). When the limit or a cancel ends the
    // loop, the caller gets the last reply, failed or not.
    for (int attempt = 0; reply.isTransient() && !mCancelled.load() && attempt < mSettings.maximumRetries; ++attempt) {
        if (!waitBeforeRetry(attempt))
            break;
        reply = callOnce(verb, url, headers, body);
    }
    return reply;
}

platform::Error KLDriveRestClient::errorOf(const KLDriveReply &reply) const
{
    // Comes first, because a 401 made by callOnce() has no body to explain it.
    if (reply.status == 401 && mAuthorizationError)
        return mAuthorizationError;
    if (reply.status == 0)
        return platform::Error::make(kNetworkConnectionError, kCannotReachCode,
                                     QStringLiteral("The cloud drive could not be reached: %1").arg(reply.networkError));
    if (reply.status == 413)
        return platform::Error::make(kVideoSizeExceedsError, kVideoSizeExceedsErrorCode,
                                     QStringLiteral("The file is larger than the cloud drive accepts."));
    // A body that is no JSON, or has no error object, gives an empty message, and the text then
    // falls back to the status.
    const QJsonObject error = QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("error")).toObject();
    const QString message = error.value(QStringLiteral("message")).toString();
    // So 429 and 503 become service errors, while 403 and 404 become permission errors; both keep
    // the status as their code.
    const bool serviceFailed = reply.status == 429 || reply.status >= 500;
    return platform::Error::make(serviceFailed ? kGoogleDriveServiceError : kGoogleDrivePermissionError, reply.status,
                                 message.isEmpty() ? QStringLiteral("The cloud drive answered %1.").arg(reply.status) : message);
}

// For callers that got a reply but cannot make sense of its content, which errorOf() does not
// judge.
platform::Error KLDriveRestClient::malformedAnswerError()
{
    return platform::Error::make(kGoogleDrivePermissionError, kInternalErrorCode,
                                 QStringLiteral("The cloud drive's answer could not be read."));
}
