#include "KLEvernoteStoreRequest.h"

#include "KLEvernoteSession.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

void KLEvernoteStoreRequest::cancelRequest()
{
    mExchange.cancel();
}

platform::Result<QByteArray> KLEvernoteStoreRequest::callNoteStore(const QByteArray &message)
{
    const KLEvernoteSession &session = KLEvernoteSession::sharedSession();
    if (!session.isAuthenticated())
        return platform::Error::make(kInvalidAuthError, kInternalErrorCode, QStringLiteral("Not signed in to the notes service"));
    const auto exchanged = mExchange.run(KLEvernoteSession::storeRequest(session.noteStoreURL(), message));
    if (!exchanged.ok() && KLSiteExchange::isCancellation(exchanged.error()))
        return exchanged.error();
    return KLEvernoteSession::storeReply(exchanged);
}

void KLEvernoteStoreRequest::endWithError(const platform::Error &error)
{
    if (KLSiteExchange::isCancellation(error))
        KLSiteRequestBase::cancelRequest();
    else
        requestFailedWithError(error);
}
