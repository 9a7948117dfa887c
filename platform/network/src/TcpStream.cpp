#include "platform/network/TcpStream.h"

#include "platform/network/TcpListener.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <algorithm>

#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

TcpStream::TcpStream(std::unique_ptr<QTcpSocket> socket) : mSocket(std::move(socket))
{
    mSocket->setReadBufferSize(kReadBufferSize);
    connect(mSocket.get(), &QTcpSocket::connected, this, &TcpStream::connected);
    connect(mSocket.get(), &QTcpSocket::disconnected, this, [this] { finish(QStringLiteral("the connection was closed")); });
    connect(mSocket.get(), &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The peer's orderly close comes as disconnected() as well.
        if (error != QAbstractSocket::RemoteHostClosedError || mSocket->state() == QAbstractSocket::UnconnectedState)
            finish(mSocket->errorString());
    });
}

TcpStream::~TcpStream()
{
    if (mSocket) {
        mSocket->disconnect(this);
        mSocket->abort();
    }
}

Result<std::unique_ptr<TcpStream>> TcpStream::adopt(qintptr descriptor)
{
    auto socket = std::make_unique<QTcpSocket>();
    if (!socket->setSocketDescriptor(descriptor)) {
        TcpListener::closeDescriptor(descriptor);
        return Error::make(kTcpErrorDomain, kTcpConnectFailed,
                           QStringLiteral("the connection cannot be taken over: %1").arg(socket->errorString()));
    }
    return std::unique_ptr<TcpStream>(new TcpStream(std::move(socket)));
}

std::unique_ptr<TcpStream> TcpStream::connectTo(const QString &host, quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    QTcpSocket *started = socket.get();
    std::unique_ptr<TcpStream> stream(new TcpStream(std::move(socket)));
    started->connectToHost(host, port);
    return stream;
}

QIODevice &TcpStream::device()
{
    return *mSocket;
}

bool TcpStream::isConnected() const
{
    return !mClosed && mSocket->state() == QAbstractSocket::ConnectedState;
}

QString TcpStream::peerAddress() const
{
    return isConnected() ? mSocket->peerAddress().toString() : QString();
}

qint64 TcpStream::receive(char *data, qint64 maxSize)
{
    if (!mSocket->isReadable())
        return 0;
    const qintptr descriptor = mSocket->socketDescriptor();
    if (mSocket->bytesAvailable() > 0 || descriptor < 0 || !isConnected())
        return std::max<qint64>(mSocket->read(data, maxSize), 0);
    // The socket's own notifier sees the end of the stream and errors, and
    // finds nothing when this took what it would have read.
    const ssize_t received = ::recv(int(descriptor), data, size_t(maxSize), MSG_DONTWAIT);
    return received > 0 ? qint64(received) : 0;
}

// Bytes still in the buffer go first: only then may new ones pass it.
bool TcpStream::maySendDirectly() const
{
    return mSocket->socketDescriptor() >= 0 && isConnected() && mSocket->bytesToWrite() == 0;
}

bool TcpStream::send(const char *data, qint64 size)
{
    qint64 sent = 0;
    if (size > 0 && maySendDirectly()) {
        const ssize_t written = ::send(int(mSocket->socketDescriptor()), data, size_t(size), MSG_DONTWAIT | MSG_NOSIGNAL);
        sent = std::max<qint64>(written, 0); // a full or failed socket: the buffer takes the rest and reports its failure
    }
    return sent == size || mSocket->write(data + sent, size - sent) == size - sent;
}

qint64 TcpStream::sendFile(QFile &file, qint64 offset, qint64 size)
{
    const int handle = file.handle();
    if (handle < 0)
        return -1;
    qint64 sent = 0;
    if (size > 0 && maySendDirectly()) {
        // The socket does not block, so neither does this; a file the
        // system cannot send from is read below instead.
        off_t position = off_t(offset);
        const ssize_t written = ::sendfile(int(mSocket->socketDescriptor()), handle, &position, size_t(size));
        sent = std::max<qint64>(written, 0);
    }
    if (sent == size)
        return size;
    QByteArray rest(size - sent, Qt::Uninitialized);
    const ssize_t read = ::pread(handle, rest.data(), size_t(rest.size()), off_t(offset + sent));
    if (read < 0)
        return sent;
    return mSocket->write(rest.constData(), read) == read ? sent + read : -1;
}

bool TcpStream::flush()
{
    return mSocket->flush();
}

void TcpStream::close()
{
    if (mClosed)
        return;
    mSocket->abort();
    finish(QStringLiteral("the connection was closed"));
}

void TcpStream::finish(const QString &reason)
{
    if (mClosed)
        return;
    mClosed = true;
    Q_EMIT closed(reason);
}

} // namespace platform
