/*
 * Runs a small HTTP answerer inside the test's own event loop. The constructor starts listening,
 * `url` gives the address to hand to the code under test, and each connection gathers its request
 * until the head is complete, keeps it in `requests` and sends what the handler returns.
 * `rangedAnswer` is meant to be called from such a handler. Nothing is answered unless the test
 * keeps processing events.
 */
#pragma once

// A TCP (or TLS) server on 127.0.0.1 answering each connection with canned
// bytes, for the audio stream's and the streaming player's tests.
#include <QByteArray>
#include <QHash>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// Answers each connection's request (its head) with the bytes the handler gives, then closes it.
class CannedServer
{
public:
    using Handler = std::function<QByteArray(const QByteArray &request)>;
    // With a TLS configuration: over TLS.
    explicit CannedServer(Handler handler, const std::optional<QSslConfiguration> &tls = std::nullopt) : mHandler(std::move(handler))
    {
        if (tls) {
            auto secure = std::make_unique<QSslServer>();
            secure->setSslConfiguration(*tls);
            mServer = std::move(secure);
        } else {
            mServer = std::make_unique<QTcpServer>();
        }
        // No port is given, so the system picks a free one; `url` reads it back from the server.
        EXPECT_TRUE(mServer->listen(QHostAddress::LocalHost));
        QObject::connect(mServer.get(), &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket *socket = mServer->nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray &head = mHeads[socket];
                    head += socket->readAll();
                    // A head may arrive in several pieces, so they are joined until its blank line
                    // shows. The property keeps later bytes on the same socket from being answered
                    // again.
                    if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    requests.append(head);
                    socket->write(mHandler(head));
                    // Closing this way still sends the bytes already queued by `write`.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString &path, const QString &scheme = QStringLiteral("http")) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(mServer->serverPort()).arg(path));
    }
    QList<QByteArray> requests;

private:
    Handler mHandler;
    std::unique_ptr<QTcpServer> mServer;
    QHash<QTcpSocket *, QByteArray> mHeads;
};

// A file answered whole (200) or from the range asked (206).
inline QByteArray rangedAnswer(const QByteArray &request, const QByteArray &file)
{
    const qsizetype at = request.indexOf("Range: bytes=");
    // The prefix is 13 characters long. With it at 20 and "100-" after it, the dash is at 36 and
    // 36 - 20 - 13 = 3 digits are read. An end given after the dash is ignored.
    const qint64 from = at < 0 ? 0 : request.mid(at + 13, request.indexOf('-', at) - at - 13).toLongLong();
    const QByteArray body = file.mid(from);
    QByteArray head = at < 0 ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 206 Partial Content\r\n";
    // From byte 100 of a 1000-byte file this gives "bytes 100-999/1000", with a Content-Length of
    // 900.
    if (at >= 0)
        head += "Content-Range: bytes " + QByteArray::number(from) + "-" + QByteArray::number(file.size() - 1) + "/" + QByteArray::number(file.size()) + "\r\n";
    return head + "Accept-Ranges: bytes\r\nContent-Type: audio/mpeg\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
