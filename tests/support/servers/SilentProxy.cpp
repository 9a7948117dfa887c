/*
 * Takes loopback connections as the event loop delivers them and keeps each socket unread and
 * unanswered in mConnections, in order of arrival, which isOpen() indexes; hangUp() closes the
 * listener first and then aborts them all.
 */
#include "testsupport/SilentProxy.h"

#include <QTcpSocket>

SilentProxy::SilentProxy()
{
    QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this] {
        while (QTcpSocket *socket = mServer.nextPendingConnection())
            mConnections.append(socket);
    });
    mServer.listen(QHostAddress::LocalHost);
}

QByteArray SilentProxy::url() const
{
    return "http://127.0.0.1:" + QByteArray::number(mServer.serverPort());
}

bool SilentProxy::isOpen(qsizetype index) const
{
    return mConnections.at(index)->state() == QAbstractSocket::ConnectedState;
}

void SilentProxy::hangUp()
{
    // Closed to new connections too: the client may try once more.
    mServer.close();
    for (QTcpSocket *socket : std::as_const(mConnections))
        socket->abort();
}
