/*
 * Runs the account requests on one shared session. Sign-out and restore report their end inside
 * performRequest, while sign-in spreads over callbacks: the listener passes the browser's return
 * to the flow, the flow's answer reaches signInEnded, and that stores the sign-in and asks for the
 * user's record, which userReceived turns into the result. The callbacks hold the request weakly
 * and drop their answer when it is gone.
 */
#include "KLEvernoteAuthenticator.h"

#include "KLEDAMMessages.h"
#include "KLEvernoteSession.h"

#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

namespace {

const QByteArray kCallbackPath = QByteArrayLiteral("/notelark-callback");

} // namespace

KLEvernoteAuthenticator::KLEvernoteAuthenticator(std::shared_ptr<KLEvernoteSession> session) : mSession(std::move(session)) {}

// The listener's handler holds a bare pointer to this request, so the listener must stop before
// the members go.
KLEvernoteAuthenticator::~KLEvernoteAuthenticator()
{
    closeListener();
}

void KLEvernoteAuthenticator::performRequest()
{
    KLSiteRequestBase::performRequest();
    mCancelled.store(false);
    KLEvernoteSession &session = *mSession;
    switch (requestType()) {
    case kSignInRequestType:
        signIn();
        break;
    case kSignOutRequestType:
        if (const platform::Error error = session.logout(); !error.isNull())
            requestFailedWithError(error);
        else
            requestCompletedWithInfo({});
        break;
    case kRestoreSignInRequestType:
        // The secret store is read only when memory holds no sign-in. When neither has one, the
        // request fails with an empty error.
        if (session.isAuthenticated() || session.restore())
            requestCompletedWithInfo({});
        else
            requestFailedWithError({});
        break;
    default:
        break;
    }
}

void KLEvernoteAuthenticator::cancelRequest()
{
    // The flag goes up before the flow is cancelled, so that signInEnded, whenever the flow calls
    // it, ends the request as cancelled and does not sign in.
    mCancelled.store(true);
    if (mFlow && mFlow->isPending()) {
        mFlow->cancel();
        return;
    }
    // With no flow pending, what may still run is the call for the user's record. A request that
    // has already reported its end must not report a second one.
    mUserCall.reset();
    if (!hasReportedEnd())
        KLSiteRequestBase::cancelRequest();
}

void KLEvernoteAuthenticator::signIn()
{
    // The caller may let go of the request while its sign-in waits.
    const std::weak_ptr<QFBaseRequest> alive = weak_from_this();
    // The listener starts before the flow exists, because the flow needs its callback address. A
    // callback that comes in between finds no mFlow and is turned down.
    mListener = std::make_unique<platform::SignInListener>(
        kCallbackPath, QStringLiteral("You are signed in. You may close this page and go back to Pixmosa."),
        [this](const QUrl &callback) { return mFlow && mFlow->handleCallback(callback); });
    if (const platform::Error error = mListener->start(); !error.isNull()) {
        closeListener();
        requestFailedWithError(error);
        return;
    }
    const KLEvernoteSession &session = *mSession;
    mFlow.reset(new KLOAuth1Flow(session.signInEndpoints(), session.applicationCredentials()));
    // The lock keeps the request alive until signInEnded returns; this is used only once the lock
    // has succeeded.
    mFlow->start(mListener->callbackUrl(), [this, alive](const platform::Result<QVariantMap> &answer) {
        if (const auto self = alive.lock())
            signInEnded(answer);
    });
}

void KLEvernoteAuthenticator::closeListener()
{
    if (mListener)
        mListener->stop();
}

void KLEvernoteAuthenticator::signInEnded(const platform::Result<QVariantMap> &answer)
{
    closeListener();
    mFlow.reset();
    // A cancellation wins even over a good answer: the token is dropped before the session sees
    // it.
    if (mCancelled.load()) {
        KLSiteRequestBase::cancelRequest();
        return;
    }
    KLEvernoteSession &session = *mSession;
    const platform::Error error = answer.ok() ? session.signIn(*answer) : answer.error();
    if (!error.isNull()) {
        requestFailedWithError(error);
        return;
    }
    // The object is both the owner of the transfer and the context of the connection, so resetting
    // it gives up the call.
    mUserCall.reset(new QObject);
    platform::HttpTransfer *transfer = platform::HttpClient::shared().send(
        KLEvernoteSession::storeRequest(session.userStoreURL(), KLEDAMMessages::getUser(session.authenticationToken())), mUserCall.get());
    QObject::connect(transfer, &platform::HttpTransfer::finished, mUserCall.get(), [this, alive = weak_from_this(), transfer] {
        if (const auto self = alive.lock())
            userReceived(transfer->result());
    });
}

void KLEvernoteAuthenticator::userReceived(const platform::Result<platform::HttpClientResponse> &exchanged)
{
    mUserCall.reset();
    const auto reply = KLEvernoteSession::storeReply(exchanged);
    // Transport, status and service errors meet in one result here. A status of 503, for example,
    // arrives as the error of storeReply, and no message is parsed.
    const auto user = reply.ok() ? KLEDAMMessages::getUserReply(*reply) : platform::Result<EDAMUser>(reply.error());
    if (!user.ok()) {
        requestFailedWithError(user.error());
        return;
    }
    // The email key is left out when the service gives none, so readers must test for it.
    QVariantMap result { { kEvernoteUserName, user->username }, { kEvernoteUserId, qint64(user->id) }, { kEvernoteSharedUserId, user->shardId } };
    if (user->email)
        result.insert(kEvernoteUserEmail, *user->email);
    requestCompletedWithInfo(result);
}
