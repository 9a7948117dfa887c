/*
 * Hands the events of a sender and a receiver on to the session. Packet, file and quality events
 * go to the session's delegate, looked up anew for each event and dropped when there is none. The
 * accept answer, the disconnect notice and the stream's end go to the session itself, delegate or
 * not.
 */
#include "QFSessionLink.h"

#include "Peerwick/QFDeviceSession.h"

void QFSessionLink::didDropConsiderableAmountOfPackets(QFPacketSender *)
{
    if (const auto delegate = mSession.delegate())
        delegate->didDropDelayedMessage();
}

void QFSessionLink::didQueuePackets(QFPacketSender *)
{
    if (const auto delegate = mSession.delegate())
        delegate->didQueuePackets();
}

void QFSessionLink::didFinishedSendingPacket()
{
    if (const auto delegate = mSession.delegate())
        delegate->didFinishedSendingPacket();
}

void QFSessionLink::didFinishedSendingFile()
{
    if (const auto delegate = mSession.delegate())
        delegate->didFinishedSendingFile();
}

void QFSessionLink::didFinishedSendingDiconnectInfo()
{
    if (const auto delegate = mSession.delegate())
        delegate->didFinishedSendingDiconnectInfo();
}

void QFSessionLink::didRecievePacket(const QFPacket &packet, QFPacketReciever *)
{
    if (const auto delegate = mSession.delegate())
        delegate->didReceivePacket(packet);
}

void QFSessionLink::willInitiateDownloadingFile(std::function<void()> ready)
{
    // Without a delegate nobody else would call ready, so it runs here at once and the download is
    // not left waiting.
    if (const auto delegate = mSession.delegate())
        delegate->willInitiateDownloadingFile(std::move(ready));
    else
        ready();
}

void QFSessionLink::didFinishedDownloadingFileAtPath(const QString &path)
{
    if (const auto delegate = mSession.delegate())
        delegate->didFinishedDownloadingFileAtPath(path);
}

void QFSessionLink::didRecievedAcceptInfo(bool accepted)
{
    mSession.didRecievedAcceptInfo(accepted);
}

void QFSessionLink::didRecievedDisconnectInfo()
{
    // The notice takes the same path as a direct call of the session's disconnect().
    mSession.disconnect();
}

void QFSessionLink::streamEndOccured()
{
    mSession.streamEndOccured();
}
