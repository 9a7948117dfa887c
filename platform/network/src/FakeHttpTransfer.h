#pragma once

#include "platform/network/FakeHttpClient.h"
#include "platform/network/HttpTransfer.h"

namespace platform {

// A transfer that plays a scripted answer, one step per turn of the event
// loop: the upload's progress, the head, each piece of the body, the end.
class FakeHttpTransfer final : public HttpTransfer
{
    Q_OBJECT

public:
    FakeHttpTransfer(HttpClientRequest request, Clock &clock, FakeHttpClient::Answer answer, QObject *owner);

    // Starts the answer on its way (a held one when released).
    void play();

protected:
    void stopTransport() override { mStopped = true; }

private:
    void playNext();
    void playPiece();

    FakeHttpClient::Answer mAnswer;
    bool mStopped = false;
    int mPiece = -1;
};

} // namespace platform
