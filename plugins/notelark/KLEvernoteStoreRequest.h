#pragma once

#include "siteclient/KLSiteExchangeRequest.h"

#include "platform/foundation/Error.h"

#include <memory>

class KLEvernoteSession;

// The base of the requests that call the user's note store on the host's
// queue; a cancel stops the call in flight.
class KLEvernoteStoreRequest : public KLSiteExchangeRequest
{
public:
    explicit KLEvernoteStoreRequest(std::shared_ptr<KLEvernoteSession> session);
    ~KLEvernoteStoreRequest() override;

protected:
    const KLEvernoteSession &session() const { return *mSession; }

    // The note store's reply to the message, or why there is none (the user
    // not signed in among the reasons).
    platform::Result<QByteArray> callNoteStore(const QByteArray &message);

private:
    std::shared_ptr<KLEvernoteSession> mSession;
};
