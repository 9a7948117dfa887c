#pragma once

#include "Peerwick/QFPacket.h"

#include <QString>
#include <functional>

class QFPacketReciever;

// What a packet receiver tells its client, on the main thread. Every method
// does nothing unless the delegate overrides it.
class PEERWICK_EXPORT QFPacketRecieverDelegate
{
public:
    virtual ~QFPacketRecieverDelegate() = default;

    // An application packet (any type but 4 to 7) is complete.
    virtual void didRecievePacket(const QFPacket &, QFPacketReciever *) {}
    // A file's data is about to arrive: the client may now set the file's
    // path and the progress block, and calls ready (from any thread) when it
    // has. Until then nothing more is read from the connection; without
    // ready in time the connection ends.
    virtual void willInitiateDownloadingFile(std::function<void()> ready) { ready(); }
    // All of the file's data is in the file at path; an empty path when the
    // data had nowhere to go and was read and dropped.
    virtual void didFinishedDownloadingFileAtPath(const QString &) {}
    // An answer to an invitation: false only for exactly "Rejected".
    virtual void didRecievedAcceptInfo(bool) {}
    virtual void didRecievedDisconnectInfo() {}
    // The connection ended or failed, or the peer broke the protocol's
    // limits; a partial download is deleted first.
    virtual void streamEndOccured() {}
};
