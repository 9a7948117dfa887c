#include "platform/network/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcHttp, "pixmosa.platform.http")

namespace platform {

struct LoopbackHttpServer::Connection
{
    Connection(QTcpSocket *socket, HttpRequestParser::Limits limits) : socket(socket), parser(limits) {}

    // Not owned: the socket is a child of the server, and its signal handlers keep the Connection
    // alive as long as it exists.
    QTcpSocket *socket;
    HttpRequestParser parser;
    bool answered = false;
};

LoopbackHttpServer::LoopbackHttpServer(quint16 port, HttpRequestParser::Limits limits, Handler handler,
                                       HeadCheck headCheck, Clock &clock)
    : mPort(port), mLimits(limits), mHandler(std::move(handler)), mHeadCheck(std::move(headCheck)), mClock(clock)
{
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
}

Error LoopbackHttpServer::start()
{
    // An earlier server goes first, since it would still hold the port. If listening then fails,
    // no server is left.
    stop();
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(QHostAddress(QHostAddress::LocalHost), mPort)) {
        return Error::make(kHttpServerErrorDomain, kHttpServerListenFailed,
                           QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(mPort).arg(server->errorString()));
    }
    // With port 0 the system picks one. Keeping it here means that a later start() asks for the
    // same port again.
    mPort = server->serverPort();
    QObject::connect(server.get(), &QTcpServer::newConnection, server.get(), [this] { acceptConnections(); });
    mServer = std::move(server);
    return {};
}

void LoopbackHttpServer::stop()
{
    // The connections are children of the server and go with it.
    mConnections.clear();
    mServer.reset();
}

bool LoopbackHttpServer::isListening() const
{
    return mServer && mServer->isListening();
}

void LoopbackHttpServer::acceptConnections()
{
    while (QTcpSocket *socket = mServer->nextPendingConnection()) {
        socket->setParent(mServer.get());
        // The address is tested first, so a peer that is turned away for it costs no other
        // connection its place.
        if (!socket->peerAddress().isLoopback() || !makeRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        open(socket);
    }
}

// At the limit, the oldest connection that has not sent its head, or has
// been answered, gives way: slow or idle peers cannot keep the others out.
bool LoopbackHttpServer::makeRoom()
{
    if (mConnections.size() < size_t(kMaximumConnections))
        return true;
    // New connections join at the back, so the first match is the oldest. Those with a complete
    // head that still wait for their answer are kept; if all are such, the newcomer is refused.
    const auto yielding = std::find_if(mConnections.begin(), mConnections.end(), [](const auto &connection) {
        return connection->answered || !connection->parser.isHeadComplete();
    });
    if (yielding == mConnections.end())
        return false;
    QTcpSocket *socket = (*yielding)->socket;
    mConnections.erase(yielding);
    socket->abort();
    socket->deleteLater();
    return true;
}

void LoopbackHttpServer::open(QTcpSocket *socket)
{
    auto connection = std::make_shared<Connection>(socket, mLimits);
    mConnections.push_back(connection);
    // Caps what Qt reads ahead; further bytes wait in the system until serve() has taken these.
    socket->setReadBufferSize(kReadBufferBytes);
    // Covers every way a socket can go. The pointer is only compared, as the socket is already
    // being destroyed; after makeRoom() there is simply nothing left to remove.
    QObject::connect(socket, &QObject::destroyed, mServer.get(), [this, socket] {
        mConnections.remove_if([socket](const auto &open) { return open->socket == socket; });
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, connection] { serve(*connection); });
    mClock.after(kHeadTimeout, socket, [this, connection] {
        // The answered flag is needed beside the parser, because answer() puts in a fresh parser
        // whose head is not complete.
        if (!connection->answered && !connection->parser.isHeadComplete())
            answer(*connection, HttpResponse::error(408, QStringLiteral("the request's head did not come in time")));
    });
    mClock.after(kRequestTimeout, socket, [this, connection] {
        if (!connection->answered)
            answer(*connection, HttpResponse::error(408, QStringLiteral("the request did not come in time")));
    });
    // Bytes that came before readyRead was connected would raise no signal of their own.
    if (socket->bytesAvailable() > 0)
        serve(*connection);
}

void LoopbackHttpServer::serve(Connection &connection)
{
    QTcpSocket *socket = connection.socket;
    if (connection.answered) {
        // Reading on matters: a socket closed with unread bytes may reset the connection, and the
        // peer could lose the answer.
        socket->readAll(); // dropped: the request has its answer
        return;
    }
    HttpRequestParser::State state = connection.parser.feed(socket->readAll());
    if (state == HttpRequestParser::State::HeadComplete) {
        // Runs before the body is awaited, so a large upload can be refused on its head alone.
        if (std::optional<HttpResponse> refusal = mHeadCheck ? mHeadCheck(connection.parser.request()) : std::nullopt) {
            answer(connection, *refusal);
            return;
        }
        // Moves the parser on to the body with the bytes it already holds. A request without a
        // body becomes complete here, as no further data would arrive to trigger it.
        state = connection.parser.feed({});
    }
    switch (state) {
    case HttpRequestParser::State::NeedMore:
    case HttpRequestParser::State::HeadComplete:
        return;
    case HttpRequestParser::State::Failed:
        qCInfo(lcHttp).noquote() << "refused a request:" << connection.parser.failureReason();
        answer(connection, HttpResponse::error(connection.parser.failureStatus(), connection.parser.failureReason()));
        return;
    case HttpRequestParser::State::Complete:
        // The handler's response is ready before answer() replaces the parser that holds the
        // request.
        answer(connection, mHandler(connection.parser.request()));
        return;
    }
}

void LoopbackHttpServer::answer(Connection &connection, const HttpResponse &response)
{
    connection.answered = true;
    // What was kept of the request goes with it.
    connection.parser = HttpRequestParser(mLimits);
    // The peer gets no answer at all in this case, just the end of the connection in both
    // directions.
    if (response.dropConnection)
        ::shutdown(int(connection.socket->socketDescriptor()), SHUT_RDWR);
    else
        connection.socket->write(response.serialized());
    closeAfterAnswer(connection.socket);
}

// Once the answer is out, the server's half of the connection is shut; the
// peer, done sending, reads the answer and closes its half.
void LoopbackHttpServer::closeAfterAnswer(QTcpSocket *socket)
{
    const auto shutDownWhenWritten = [socket] {
        // While Qt still holds bytes, shutting down would cut the answer short; bytesWritten
        // brings another try after each write. The direct call below serves the case where nothing
        // is left to write.
        if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, shutDownWhenWritten);
    shutDownWhenWritten();
    // A peer that never closes its half would otherwise keep the socket for good.
    mClock.after(kLingerTimeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

} // namespace platform
