/*
 * Runs a drive request on the calling thread and lets another thread cancel it. performRequest()
 * builds a client on its stack and publishes it in mClient while the subclass's run() works;
 * cancelRequest() reaches it there. The mutex guards that pointer, and the atomic flag silences
 * reports after a cancel.
 */
#include "KLDriveRequest.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

QString KLDriveRequest::accountIdOf(const QVariantMap &info)
{
    const QString accountId = info.value(kAccountIdKey).toString();
    return accountId.isEmpty() ? info.value(kRequestDelegateKey).toString() : accountId;
}

void KLDriveRequest::performRequest()
{
    KLSiteRequestBase::performRequest();
    const QVariantMap info = requestInfo();
    const QString accountId = accountIdOf(info);
    if (accountId.isEmpty()) {
        fail(platform::Error::make(kMissingParameterError, kMissingParamErrorCode, QStringLiteral("The request names no cloud drive account.")));
        return;
    }
    KLDriveRestClient client(KLDriveSettings::current(), KLDriveAuthorization::itemName(accountId));
    {
        const std::lock_guard lock(mMutex);
        // A cancel that came before the client was published could not reach it, so the flag is
        // checked under the same lock.
        if (mCancelled.load())
            return;
        mClient = &client;
    }
    run(client, info);
    // Withdrawn under the lock before the client goes out of scope, so a cancel never meets a
    // destroyed one.
    const std::lock_guard lock(mMutex);
    mClient = nullptr;
}

void KLDriveRequest::cancelRequest()
{
    {
        const std::lock_guard lock(mMutex);
        // Only the first cancel goes on, which keeps the base class from reporting it twice.
        if (mCancelled.exchange(true))
            return;
        if (mClient)
            mClient->cancel();
    }
    KLSiteRequestBase::cancelRequest();
}

void KLDriveRequest::complete(const QVariantMap &result)
{
    if (!mCancelled.load())
        requestCompletedWithInfo(result);
}

void KLDriveRequest::fail(const platform::Error &error)
{
    if (!mCancelled.load())
        requestFailedWithError(error);
}

void KLDriveRequest::reportProgress(double progress)
{
    // The value is stored even after a cancel; only the notification is dropped.
    setProgress(progress);
    if (!mCancelled.load())
        didCompleteRequestProgress(progress);
}
