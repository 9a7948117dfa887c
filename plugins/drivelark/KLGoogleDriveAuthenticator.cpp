#include "KLGoogleDriveAuthenticator.h"

#include "KLDriveRequest.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

KLGoogleDriveAuthenticator::KLGoogleDriveAuthenticator() = default;

KLGoogleDriveAuthenticator::~KLGoogleDriveAuthenticator()
{
    // The handler goes later; from now on it must not call back.
    if (mHandler)
        mHandler->stop();
}

void KLGoogleDriveAuthenticator::performRequest()
{
    KLSiteRequestBase::performRequest();
    const QString accountId = KLDriveRequest::accountIdOf(requestInfo());
    if (accountId.isEmpty()) {
        requestFailedWithError(platform::Error::make(kMissingParameterError, kMissingParamErrorCode,
                                                     QStringLiteral("The request names no cloud drive account.")));
        return;
    }
    mItemName = KLDriveAuthorization::itemName(accountId);
    switch (requestType()) {
    case kSignInRequestType:
        authorize();
        break;
    case kSignOutRequestType:
        clearLoginData();
        break;
    case kRestoreSignInRequestType:
        reauthorize();
        break;
    default:
        break;
    }
}

void KLGoogleDriveAuthenticator::authorize()
{
    // An item the store did not mark as its own is not trusted.
    if (!KLDriveAuthorization::isMarked(mItemName))
        KLDriveAuthorization::remove(mItemName);
    if (KLDriveAuthorization::load(mItemName)) {
        requestCompletedWithInfo({});
        return;
    }
    mHandler.reset(new QFGoogleAuthHandler(KLDriveSettings::current(), mItemName));
    mHandler->authWithCompletion([this](const platform::Error &error) {
        if (error)
            requestFailedWithError(error);
        else
            requestCompletedWithInfo({});
    });
}

void KLGoogleDriveAuthenticator::reauthorize()
{
    if (KLDriveAuthorization::isMarked(mItemName) && KLDriveAuthorization::load(mItemName))
        requestCompletedWithInfo({});
    else
        requestFailedWithError({});
}

void KLGoogleDriveAuthenticator::clearLoginData()
{
    if (!KLDriveAuthorization::load(mItemName)) {
        requestFailedWithError({});
        return;
    }
    KLDriveAuthorization::remove(mItemName);
    requestCompletedWithInfo({});
}

void KLGoogleDriveAuthenticator::cancelRequest()
{
    // A sign-in the user gave up leaves nothing of the account behind; a
    // restore or sign-out cancelled keeps what is stored.
    if (mHandler) {
        mHandler->stop();
        KLDriveAuthorization::remove(mItemName);
    }
    KLSiteRequestBase::cancelRequest();
}
