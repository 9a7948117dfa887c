#pragma once

#include "platform/foundation/Error.h"

#include <QObject>
#include <memory>

class QFile;
class QIODevice;
class QTcpSocket;

namespace platform {

// The byte stream of one TCP connection, in both directions. It belongs to
// the thread that made it: its device is read and written there, and its
// signals come on that thread's event loop. What is written is buffered and
// goes out as the peer takes it: device().bytesToWrite() is what still waits,
// bytesWritten() tells what left. What arrives is buffered up to
// kReadBufferSize bytes, then left to the peer until it is read; readyRead()
// tells of it.
class TcpStream : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kReadBufferSize = 1024 * 1024;

    // Takes over an accepted connection's native handle; an error when it is
    // no connected socket (the handle is closed then).
    static Result<std::unique_ptr<TcpStream>> adopt(qintptr descriptor);
    // Starts a connection to host (a name or an address) at port; connected()
    // or closed() follows.
    static std::unique_ptr<TcpStream> connectTo(const QString &host, quint16 port);

    ~TcpStream() override;

    QIODevice &device();
    bool isConnected() const;
    // Whether it ended (closed() was sent); a stream still connecting is not.
    bool isClosed() const { return mClosed; }
    // The peer's address as text; empty while not connected.
    QString peerAddress() const;

    // Up to maxSize bytes that arrived, without waiting: those that wait in
    // device() first, else straight from the system, so that large reads
    // skip the device's buffer. 0 when nothing is there (the end of the
    // stream, too, which closed() tells of).
    qint64 receive(char *data, qint64 maxSize);
    // Writes size bytes: straight to the system as far as it takes them now
    // when nothing waits in device(), the rest into device() to go as the
    // peer takes it. What went straight counts as having left at once (no
    // bytesWritten() for it). False when the write failed.
    bool send(const char *data, qint64 size);
    // Writes size bytes of the open file from offset as send() does, the
    // system taking them straight from the file (no copy through this
    // process) as far as it takes them now; what it does not take is read
    // into device(). The bytes that went: fewer than size when the file ends
    // before them, -1 when the write failed.
    qint64 sendFile(QFile &file, qint64 offset, qint64 size);
    // Hands what waits in device() to the system as far as it takes it now,
    // without waiting; whether anything went.
    bool flush();
    // Ends the connection at once: what still waits in device() is dropped,
    // what left (bytesWritten()) is the system's to deliver. closed() follows.
    void close();

Q_SIGNALS:
    void connected();
    // The connection ended: the peer closed it, it failed, or close() ended
    // it. Sent once.
    void closed(const QString &reason);

private:
    explicit TcpStream(std::unique_ptr<QTcpSocket> socket);
    // Whether bytes written now may go straight to the system, past device().
    bool maySendDirectly() const;
    void finish(const QString &reason);

    std::unique_ptr<QTcpSocket> mSocket;
    bool mClosed = false;
};

} // namespace platform
