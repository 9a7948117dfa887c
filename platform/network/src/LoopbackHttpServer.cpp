#include "platform/network/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcHttp, "pixmosa.platform.http")

namespace platform {

LoopbackHttpServer::LoopbackHttpServer(quint16 port, HttpRequestParser::Limits limits, Handler handler)
    : mPort(port), mLimits(limits), mHandler(std::move(handler))
{
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
}

Error LoopbackHttpServer::start()
{
    stop();
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(QHostAddress(QHostAddress::LocalHost), mPort)) {
        return Error::make(kHttpServerErrorDomain, kHttpServerListenFailed,
                           QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(mPort).arg(server->errorString()));
    }
    mPort = server->serverPort();
    QObject::connect(server.get(), &QTcpServer::newConnection, server.get(), [this] { acceptConnections(); });
    mServer = std::move(server);
    return {};
}

void LoopbackHttpServer::stop()
{
    // The connections are children of the server and go with it.
    mServer.reset();
    mOpenConnections = 0;
}

bool LoopbackHttpServer::isListening() const
{
    return mServer && mServer->isListening();
}

void LoopbackHttpServer::acceptConnections()
{
    while (QTcpSocket *socket = mServer->nextPendingConnection()) {
        socket->setParent(mServer.get());
        if (mOpenConnections >= kMaximumConnections || !socket->peerAddress().isLoopback()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++mOpenConnections;
        QObject::connect(socket, &QObject::destroyed, mServer.get(), [this] { --mOpenConnections; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto parser = std::make_shared<HttpRequestParser>(mLimits);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, parser] { serve(socket, parser); });
        QTimer::singleShot(kRequestTimeoutMs, socket, [this, socket, parser] {
            if (parser->state() == HttpRequestParser::State::NeedMore)
                answer(socket, HttpResponse::error(408, QStringLiteral("the request did not come in time")));
        });
        if (socket->bytesAvailable() > 0)
            serve(socket, parser);
    }
}

void LoopbackHttpServer::serve(QTcpSocket *socket, const std::shared_ptr<HttpRequestParser> &parser)
{
    if (parser->state() != HttpRequestParser::State::NeedMore) {
        socket->readAll();
        return;
    }
    switch (parser->feed(socket->readAll())) {
    case HttpRequestParser::State::NeedMore:
        return;
    case HttpRequestParser::State::Failed:
        qCInfo(lcHttp).noquote() << "refused a request:" << parser->failureReason();
        answer(socket, HttpResponse::error(parser->failureStatus(), parser->failureReason()));
        return;
    case HttpRequestParser::State::Complete:
        answer(socket, mHandler(parser->request()));
        return;
    }
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const HttpResponse &response)
{
    socket->write(response.serialized());
    socket->disconnectFromHost();
}

} // namespace platform
