#pragma once

#include "Peerwick/PeerwickExport.h"

class QFPacketSender;

// What a packet sender tells its client, on the main thread. Every method
// does nothing unless the delegate overrides it.
class PEERWICK_EXPORT QFPacketSenderDelegate
{
public:
    virtual ~QFPacketSenderDelegate() = default;

    // In the last second messages were submitted while another waited: they
    // were dropped (with dropping on) or queued (with monitoring on).
    virtual void didDropConsiderableAmountOfPackets(QFPacketSender *) {}
    virtual void didQueuePackets(QFPacketSender *) {}
    // The connection ended, failed, or stopped taking what is sent.
    virtual void streamEndOccured() {}
    // An application packet, a file's data, or the disconnect notice is on
    // the connection.
    virtual void didFinishedSendingPacket() {}
    virtual void didFinishedSendingFile() {}
    virtual void didFinishedSendingDiconnectInfo() {}
};
