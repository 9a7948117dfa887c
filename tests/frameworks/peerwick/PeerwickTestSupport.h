#pragma once

#include "Peerwick/QFConnection.h"
#include "Peerwick/QFPacketReciever.h"
#include "Peerwick/QFPacketSender.h"

#include "platform/network/TcpListener.h"

#include "testsupport/EventLoopWait.h"

#include <QList>
#include <QStringList>
#include <QTcpSocket>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace peerwicktest {

// The two ends of one loopback connection, each on a thread of its own.
struct ConnectionPair
{
    std::shared_ptr<QFConnection> accepted;
    std::shared_ptr<QFConnection> connecting;
};

inline ConnectionPair connectionPair(platform::Clock &acceptedClock = platform::Clock::steady())
{
    qintptr descriptor = -1;
    platform::TcpListener listener([&descriptor](qintptr accepted) { descriptor = accepted; });
    EXPECT_TRUE(listener.listen(0).isNull());
    ConnectionPair pair;
    pair.connecting = QFConnection::connectTo(QStringLiteral("127.0.0.1"), listener.port());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return descriptor >= 0; })) << "nothing was accepted";
    pair.accepted = QFConnection::adopt(descriptor, acceptedClock);
    return pair;
}

// A peer that speaks bytes by hand: connects to a listening port, or takes
// the other end of an accepted connection.
class RawPeer
{
public:
    explicit RawPeer(quint16 port)
    {
        mSocket.connectToHost(QStringLiteral("127.0.0.1"), port);
        EXPECT_TRUE(mSocket.waitForConnected(10000));
    }
    void send(const QByteArray &bytes)
    {
        mSocket.write(bytes);
        EXPECT_TRUE(mSocket.waitForBytesWritten(10000) || mSocket.bytesToWrite() == 0);
    }
    // Waits for the connection to be closed by the other side.
    bool waitForClose()
    {
        return testsupport::processEventsUntil([this] {
            mSocket.waitForReadyRead(20);
            mReceived += mSocket.readAll();
            return mSocket.state() == QAbstractSocket::UnconnectedState;
        });
    }
    bool isConnected() const { return mSocket.state() == QAbstractSocket::ConnectedState; }
    QByteArray received()
    {
        mReceived += mSocket.readAll();
        return mReceived;
    }
    QTcpSocket &socket() { return mSocket; }

private:
    QTcpSocket mSocket;
    QByteArray mReceived;
};

// A peer speaking bytes by hand on one end, the framework's connection on
// the other, the one accepted.
struct HandConnection
{
    HandConnection()
        : listener([this](qintptr accepted) { descriptor = accepted; }), listening(listener.listen(0).isNull()), peer(listener.port())
    {
        EXPECT_TRUE(listening);
        EXPECT_TRUE(testsupport::processEventsUntil([this] { return descriptor >= 0; })) << "nothing was accepted";
        accepted = QFConnection::adopt(descriptor);
    }

    qintptr descriptor = -1;
    platform::TcpListener listener;
    bool listening;
    RawPeer peer;
    std::shared_ptr<QFConnection> accepted;
};

// What a receiver told, in order; "ready" answers file data with the path
// asked for (or none).
class RecieverEvents : public QFPacketRecieverDelegate
{
public:
    void didRecievePacket(const QFPacket &packet, QFPacketReciever *) override
    {
        packets.append(packet);
        events << QStringLiteral("packet %1").arg(packet.packetType());
    }
    void willInitiateDownloadingFile(std::function<void()> ready) override
    {
        events << QStringLiteral("file coming");
        if (reciever && !nextPath.isEmpty())
            reciever->setFileDownloadPath(std::exchange(nextPath, {}));
        if (answerFileComing)
            ready();
        else
            pendingReady = std::move(ready);
    }
    void didFinishedDownloadingFileAtPath(const QString &path) override
    {
        files << path;
        events << QStringLiteral("file done");
    }
    void didRecievedAcceptInfo(bool accepted) override { events << (accepted ? QStringLiteral("accepted") : QStringLiteral("rejected")); }
    void didRecievedDisconnectInfo() override { events << QStringLiteral("disconnect"); }
    void streamEndOccured() override
    {
        ended = true;
        events << QStringLiteral("end");
    }

    bool waitFor(const QString &event)
    {
        return testsupport::processEventsUntil([&] { return events.contains(event); });
    }

    QFPacketReciever *reciever = nullptr;
    QString nextPath; // the place of the next file, once
    bool answerFileComing = true;
    std::function<void()> pendingReady;
    QList<QFPacket> packets;
    QStringList files;
    QStringList events;
    bool ended = false;
};

class SenderEvents : public QFPacketSenderDelegate
{
public:
    void didDropConsiderableAmountOfPackets(QFPacketSender *) override { events << QStringLiteral("dropped"); }
    void didQueuePackets(QFPacketSender *) override { events << QStringLiteral("queued"); }
    void streamEndOccured() override { events << QStringLiteral("end"); }
    void didFinishedSendingPacket() override { events << QStringLiteral("packet sent"); }
    void didFinishedSendingFile() override { events << QStringLiteral("file sent"); }
    void didFinishedSendingDiconnectInfo() override { events << QStringLiteral("disconnect sent"); }

    bool waitFor(const QString &event)
    {
        return testsupport::processEventsUntil([&] { return events.contains(event); });
    }

    QStringList events;
};

// Runs work on the connection's thread and returns once it ran.
inline void runOnConnection(QFConnection &connection, std::function<void()> work)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    connection.post([work = std::move(work), done] {
        work();
        *done = true;
    });
    EXPECT_TRUE(testsupport::processEventsUntil([done] { return done->load(); }));
}

} // namespace peerwicktest
