#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

namespace networktest {

// A server on 127.0.0.1 that answers only what the test tells it, for the
// exchanges a well-behaved server never gives: no answer at all, half a
// body, or the answer of a proxy to a request for another host. Everything
// each connection sent is kept.
class RawHttpServer
{
public:
    RawHttpServer();

    quint16 port() const { return mServer.serverPort(); }
    QUrl url(const QString &path = QStringLiteral("/")) const;

    // Sends these bytes on each connection once its request head is in,
    // and closes it when told; nothing is sent while none is set.
    void answerWith(const QByteArray &bytes, bool thenClose);
    // The connections taken so far, and what came on them, in order.
    int connectionCount() const { return int(mReceived.size()); }
    QByteArray received(int connection = 0) const { return mReceived.value(connection); }
    bool hasRequestHead(int connection = 0) const { return received(connection).contains("\r\n\r\n"); }

private:
    void accept();
    void read(QTcpSocket *socket, int index);

    QTcpServer mServer;
    QList<QByteArray> mReceived;
    QList<bool> mAnswered;
    QByteArray mAnswer;
    bool mClose = true;
};

} // namespace networktest
