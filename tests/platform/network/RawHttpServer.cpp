/*
 * Plays a scripted TCP server for tests: each accepted connection gets one index into both the
 * received bytes and the answered flags, and its answer goes out once a full request head has
 * gathered there.
 */
#include "RawHttpServer.h"

namespace networktest {

RawHttpServer::RawHttpServer()
{
    mServer.listen(QHostAddress::LocalHost);
    QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this] { accept(); });
}

QUrl RawHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void RawHttpServer::answerWith(const QByteArray &bytes, bool thenClose)
{
    mAnswer = bytes;
    mClose = thenClose;
}

void RawHttpServer::accept()
{
    while (QTcpSocket *socket = mServer.nextPendingConnection()) {
        const int index = int(mReceived.size());
        mReceived.append(QByteArray());
        mAnswered.append(false);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] { read(socket, index); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes may have come in before readyRead was connected, so read once by hand.
        read(socket, index);
    }
}

void RawHttpServer::read(QTcpSocket *socket, int index)
{
    mReceived[index] += socket->readAll();
    if (mAnswered.at(index) || mAnswer.isEmpty() || !hasRequestHead(index))
        return;
    mAnswered[index] = true;
    socket->write(mAnswer);
    // The close waits until the pending bytes are written.
    if (mClose)
        socket->disconnectFromHost();
}

} // namespace networktest
