#pragma once

#include "siteclient/KLSiteExchange.h"

#include "platform/foundation/Error.h"
#include "shared/sitecontract/KLSiteRequestBase.h"

#include <QUrl>

// The base of the requests that call the user's note store on the host's
// queue. A cancel stops the call in flight; the request then reports its
// cancellation and nothing else.
class KLEvernoteStoreRequest : public KLSiteRequestBase
{
public:
    void cancelRequest() override;

protected:
    // The note store's reply to the message, or why there is none (the user
    // not signed in among the reasons).
    platform::Result<QByteArray> callNoteStore(const QByteArray &message);
    // Reports the end that error stands for: the cancellation, or the failure.
    void endWithError(const platform::Error &error);

private:
    KLSiteExchange mExchange;
};
