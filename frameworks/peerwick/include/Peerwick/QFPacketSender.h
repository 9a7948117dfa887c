#pragma once

#include "Peerwick/QFPacket.h"
#include "Peerwick/QFPacketSenderDelegate.h"

#include <QString>
#include <functional>
#include <memory>

class QFConnection;
class QFPacketWriter;

// Writes the packets and files of one connection in the pairing protocol's
// framing, on the connection's thread: a queue of messages, each with its own
// type, progress block and file, written in pieces of at most kPacketSize
// bytes while fewer than kSendBufferBound bytes wait in the connection's
// buffer, so that a slow peer holds the sender back instead of its memory
// growing. A file goes as its name packet, then its data, read ahead in
// large blocks and written up to 64 KiB at a time (straight to the system
// while nothing waits in the connection's buffer), its progress still told
// by piece of kPacketSize bytes; a message counts as sent once the
// connection took its last byte.
//
// Congestion: with dropping or monitoring on, a message submitted while
// another still waits is counted; with dropping on it is dropped. Once a
// second the count is reported and starts again. The sender ends, and closes
// the connection, when a write fails, or the connection takes nothing of what
// waits across kStallPolls polls kStallPollIntervalMs apart; it ends too when
// the connection closes.
//
// Made and used on the main thread (submissions may come from any thread);
// its delegate hears on the main thread, its progress blocks run on the
// connection's thread.
class PEERWICK_EXPORT QFPacketSender
{
public:
    // Bytes written this step, bytes of the payload written so far, its size.
    using ProgressBlock = std::function<void(quint64 written, quint64 total, quint64 size)>;

    static constexpr qint64 kSendBufferBound = 256 * 1024;
    static constexpr int kQualityCheckIntervalMs = 1000;
    static constexpr int kStallPollIntervalMs = 10000;
    static constexpr int kStallPolls = 6;

    QFPacketSender(std::shared_ptr<QFConnection> connection, QString recieverDevice);
    ~QFPacketSender();
    QFPacketSender(const QFPacketSender &) = delete;
    QFPacketSender &operator=(const QFPacketSender &) = delete;

    const QString &recieverDevice() const { return mRecieverDevice; }
    void setDelegate(std::weak_ptr<QFPacketSenderDelegate> delegate);
    void setShouldDropDelayedMessages(bool drop);
    void setShouldMonitorNetwork(bool monitor);

    // A packet; the context line (type 3) goes as its bare payload, and only
    // as the first thing on a connection. written, when given, runs on the
    // main thread once the connection took the whole message.
    void sendPacket(const QFPacket &packet, ProgressBlock progress = {}, std::function<void()> written = {});
    // The file's name packet (its last path component), then its data. A
    // file that cannot be opened sends nothing, and is logged.
    void sendFileAtPath(const QString &path, ProgressBlock progress = {});
    // A media item's file as file data alone, without a name packet.
    void sendURLAsset(const QString &path, ProgressBlock progress = {});
    // Stops writing: what is queued is dropped; the connection goes with its owner.
    void stopStreaming();

private:
    void submit(std::function<void(QFPacketWriter &)> work);

    std::shared_ptr<QFConnection> mConnection;
    QString mRecieverDevice;
    // Used only on the connection's thread; it lives there until stopped or closed.
    std::shared_ptr<QFPacketWriter *> mWriter;
};
