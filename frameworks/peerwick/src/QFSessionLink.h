#pragma once

#include "Peerwick/QFPacketRecieverDelegate.h"
#include "Peerwick/QFPacketSenderDelegate.h"

class QFDeviceSession;

// The delegate of one connection's sender and receiver, which hands their
// events to the session. The session keeps the link of the connection it
// keeps; when that connection is replaced or ended the link goes, and the
// events its connection still had on their way go nowhere.
class QFSessionLink final : public QFPacketSenderDelegate, public QFPacketRecieverDelegate
{
public:
    explicit QFSessionLink(QFDeviceSession &session) : mSession(session) {}

    void didDropConsiderableAmountOfPackets(QFPacketSender *) override;
    void didQueuePackets(QFPacketSender *) override;
    void didFinishedSendingPacket() override;
    void didFinishedSendingFile() override;
    void didFinishedSendingDiconnectInfo() override;
    void didRecievePacket(const QFPacket &packet, QFPacketReciever *) override;
    void willInitiateDownloadingFile(std::function<void()> ready) override;
    void didFinishedDownloadingFileAtPath(const QString &path) override;
    void didRecievedAcceptInfo(bool accepted) override;
    void didRecievedDisconnectInfo() override;
    // Both the sender's and the receiver's.
    void streamEndOccured() override;

private:
    QFDeviceSession &mSession;
};
