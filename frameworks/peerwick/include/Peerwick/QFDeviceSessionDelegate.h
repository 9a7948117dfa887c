#pragma once

#include "Peerwick/QFPacket.h"
#include "Peerwick/QFRemoteDevice.h"

#include <functional>
#include <memory>

// What a device session tells its client, all on the main thread. The two
// pure methods must be answered; the others do nothing unless overridden.
class PEERWICK_EXPORT QFDeviceSessionDelegate
{
public:
    using Device = std::shared_ptr<QFRemoteDevice>;

    virtual ~QFDeviceSessionDelegate() = default;

    // This side accepted an invitation.
    virtual void didConnectDevice(const Device &) {}
    // The peer accepted this side's invitation, or declined it.
    virtual void didAcceptInviteForDevice(const Device &) {}
    virtual void didDeclineInviteForDevice(const Device &device) = 0;
    // No answer came in time.
    virtual void didTimedOutInviteRequestForRemoteDevice(const Device &) {}
    // The connection with the peer ended.
    virtual void didDisconnectDevice(const Device &device) = 0;
    virtual void didReceivePacket(const QFPacket &) {}
    // A file's data is about to arrive: the client may set the session's
    // download path and progress block now, then calls ready (see
    // QFPacketRecieverDelegate).
    virtual void willInitiateDownloadingFile(std::function<void()> ready) { ready(); }
    virtual void didFinishedDownloadingFileAtPath(const QString &) {}
    virtual void didFinishedSendingPacket() {}
    virtual void didFinishedSendingFile() {}
    virtual void didFinishedSendingDiconnectInfo() {}
    // Messages met a waiting one in the last second: dropped, or queued.
    virtual void didDropDelayedMessage() {}
    virtual void didQueuePackets() {}
    // The local network became unreachable, or reachable again.
    virtual void didLostWifi() {}
    virtual void didConnectedWifi() {}
};
