/*
 * Runs sign-in, sign-out and restore, each of which changes the session in the shared
 * KLTumblrSignIn. Sign-out and restore report before they return. Sign-in only starts a flow and
 * an observer; the browser's callback then passes through the observer to the flow, and
 * signInEnded makes the report.
 */
#include "KLTumblrAuthenticator.h"

#include "KLTumblrService.h"
#include "KLTumblrSignIn.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

namespace {

// The key of the address in the program's URL-scheme notifications.
const QString kSchemeAddressKey = QStringLiteral("URL");

} // namespace

KLTumblrAuthenticator::KLTumblrAuthenticator(std::shared_ptr<KLTumblrSignIn> signIn) : mSignIn(std::move(signIn)) {}
KLTumblrAuthenticator::~KLTumblrAuthenticator() = default;

void KLTumblrAuthenticator::performRequest()
{
    KLSiteRequestBase::performRequest();
    // Cleared at each start, so a cancel of an earlier run does not end this one.
    mCancelled.store(false);
    switch (requestType()) {
    case kSignInRequestType:
        signIn();
        break;
    case kSignOutRequestType:
        signOut();
        break;
    case kRestoreSignInRequestType:
        restore();
        break;
    default:
        break;
    }
}

void KLTumblrAuthenticator::cancelRequest()
{
    // Set before the flow is cancelled, because signInEnded reads it to report a cancellation
    // instead of the flow's answer.
    mCancelled.store(true);
    if (mFlow && mFlow->isPending())
        mFlow->cancel();
    else if (!hasReportedEnd())
        KLSiteRequestBase::cancelRequest();
}

void KLTumblrAuthenticator::signIn()
{
    mFlow.reset(new KLOAuth1Flow(KLTumblrService::signInEndpoints(), KLTumblrService::applicationCredentials()));
    // The caller may let go of the request while its sign-in waits.
    const std::weak_ptr<QFBaseRequest> alive = weak_from_this();
    // The observer is in place before the flow starts, so no callback can arrive unheard. The
    // request must be held by a shared_ptr; otherwise alive is empty and both handlers do nothing.
    mCallbackObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kTumblrAuthNotification, [this, alive](const platform::Notification &notification) {
            // The lock keeps the request alive until the handler returns.
            if (const auto self = alive.lock())
                didReceiveAuthCallback(notification);
        });
    mFlow->start(KLTumblrService::kCallbackAddress, [this, alive](const platform::Result<QVariantMap> &answer) {
        if (const auto self = alive.lock())
            signInEnded(answer);
    });
}

void KLTumblrAuthenticator::didReceiveAuthCallback(const platform::Notification &notification)
{
    // Without a flow the sign-in is over, and a late callback is ignored.
    if (mFlow)
        mFlow->handleCallback(QUrl(notification.userInfo.value(kSchemeAddressKey).toString()));
}

void KLTumblrAuthenticator::signInEnded(const platform::Result<QVariantMap> &answer)
{
    mCallbackObserver.reset();
    // This runs inside the flow's own callback and answer is still read below, so mFlow's deleter
    // must leave the flow alive until then.
    mFlow.reset();
    if (mCancelled.load()) {
        KLSiteRequestBase::cancelRequest();
        return;
    }
    if (!answer.ok()) {
        requestFailedWithError(answer.error());
        return;
    }
    // The secret comes before the token in this constructor.
    const QFSessionLoginInfo session(kTumblrSiteId, answer->value(QStringLiteral("oauth_token_secret")).toString(),
                                     answer->value(QStringLiteral("oauth_token")).toString());
    // Checked before setSession, so an unusable answer leaves the earlier session in place.
    if (!session.isValid()) {
        requestFailedWithError(platform::Error::make(kInvalidAuthError, 0, QStringLiteral("The blog service gave no token secret")));
        return;
    }
    mSignIn->setSession(session);
    if (const platform::Error error = session.saveCredentials(); !error.isNull())
        requestFailedWithError(error);
    else
        requestCompletedWithInfo({});
}

void KLTumblrAuthenticator::signOut()
{
    // Forgotten in memory too: a restore after signing out must not find the
    // user signed in.
    mSignIn->setSession({});
    if (const platform::Error error = QFSessionLoginInfo::deleteCredentials(); !error.isNull())
        requestFailedWithError(error);
    else
        requestCompletedWithInfo({});
}

void KLTumblrAuthenticator::restore()
{
    // With nothing stored, a session already in memory still counts as signed in. Having neither
    // is reported as a failure with an empty error.
    if (const std::optional<QFSessionLoginInfo> stored = QFSessionLoginInfo::restoreAuthenticationInfo())
        mSignIn->setSession(*stored);
    if (mSignIn->session().isValid())
        requestCompletedWithInfo({});
    else
        requestFailedWithError({});
}
