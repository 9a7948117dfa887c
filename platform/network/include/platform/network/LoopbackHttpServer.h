#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/network/HttpRequest.h"
#include "platform/network/HttpRequestParser.h"
#include "platform/network/HttpResponse.h"

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace platform {

inline const QString kHttpServerErrorDomain = QStringLiteral("pixmosa.platform.HttpServer");

enum HttpServerErrorCode : qint64 {
    kHttpServerListenFailed = 1, // the port could not be bound
};

// An HTTP server for peers on this machine only: it listens on 127.0.0.1 and
// nowhere else, announces itself nowhere and serves no files. Each connection
// carries one request, read within the parser's limits and answered by the
// handler on the main thread, and is then closed.
//
// What a peer can make it hold is bounded. The head check sees each request
// once its head is read, before any of its body is kept: a response from it
// refuses the request there and then. A body's bytes are kept only for a
// request the check let through, in one buffer of the announced length. A
// connection must send its head within kHeadTimeout and its whole request
// within kRequestTimeout, else it is answered 408. Of kMaximumConnections
// open at once, the oldest one still without its head (or one answered
// already) is closed when another arrives; when every one has sent its head,
// the new one is closed at once. After an answer the server reads and drops
// what the peer still sends until the peer closes (at most kLingerTimeout),
// so that a peer refused in the middle of its body reads the answer rather
// than a reset.
class LoopbackHttpServer
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest &request)>;
    using HeadCheck = std::function<std::optional<HttpResponse>(const HttpRequest &head)>;

    static constexpr int kMaximumConnections = 8;
    static constexpr std::chrono::milliseconds kHeadTimeout { 2000 };
    static constexpr std::chrono::milliseconds kRequestTimeout { 15000 };
    static constexpr std::chrono::milliseconds kLingerTimeout { 2000 };
    // What a connection buffers of its peer's bytes before they are read.
    static constexpr qint64 kReadBufferBytes = 64 * 1024;

    LoopbackHttpServer(quint16 port, HttpRequestParser::Limits limits, Handler handler, HeadCheck headCheck = {},
                       Clock &clock = Clock::steady());
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    [[nodiscard]] Error start();
    void stop();
    bool isListening() const;
    quint16 port() const { return mPort; }
    // The connections open, answered ones that linger among them.
    int openConnections() const { return int(mConnections.size()); }

private:
    struct Connection;

    void acceptConnections();
    bool makeRoom();
    void open(QTcpSocket *socket);
    void serve(Connection &connection);
    void answer(Connection &connection, const HttpResponse &response);
    void closeAfterAnswer(QTcpSocket *socket);

    quint16 mPort;
    HttpRequestParser::Limits mLimits;
    Handler mHandler;
    HeadCheck mHeadCheck;
    Clock &mClock;
    std::unique_ptr<QTcpServer> mServer;
    // Oldest first.
    std::list<std::shared_ptr<Connection>> mConnections;
};

} // namespace platform
