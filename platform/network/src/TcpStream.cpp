#include "platform/network/TcpStream.h"

#include "platform/network/TcpListener.h"

#include <QHostAddress>
#include <QTcpSocket>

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
