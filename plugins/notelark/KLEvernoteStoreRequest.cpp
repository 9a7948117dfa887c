/*
 * Carries one message to the user's note store for the derived requests: the sign-in is checked,
 * the message goes to the session's store address, and the HTTP answer is unwrapped to the reply's
 * bytes.
 */
#include "KLEvernoteStoreRequest.h"

#include "KLEvernoteSession.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

KLEvernoteStoreRequest::KLEvernoteStoreRequest(std::shared_ptr<KLEvernoteSession> session) : mSession(std::move(session))
{
}

KLEvernoteStoreRequest::~KLEvernoteStoreRequest() = default;

platform::Result<QByteArray> KLEvernoteStoreRequest::callNoteStore(const QByteArray &message)
{
    const KLEvernoteSession &session = *mSession;
    // Checked ahead of the exchange, so nothing is sent without a sign-in.
    if (!session.isAuthenticated())
        return platform::Error::make(kInvalidAuthError, kInternalErrorCode, QStringLiteral("Not signed in to the notes service"));
    const auto exchanged = exchange(KLEvernoteSession::storeRequest(session.noteStoreURL(), message));
    if (!exchanged.ok())
        return exchanged.error();
    return KLEvernoteSession::storeReply(exchanged);
}
