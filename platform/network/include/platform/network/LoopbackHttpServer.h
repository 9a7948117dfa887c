#pragma once

#include "platform/foundation/Error.h"
#include "platform/network/HttpRequest.h"
#include "platform/network/HttpRequestParser.h"
#include "platform/network/HttpResponse.h"

#include <QPointer>
#include <functional>
#include <memory>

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
// handler on the main thread, and is then closed. A connection that has not
// sent its whole request within the request timeout is answered 408; beyond
// kMaximumConnections open at once, new ones are closed at once.
class LoopbackHttpServer
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest &request)>;

    static constexpr int kMaximumConnections = 8;
    static constexpr int kRequestTimeoutMs = 15000;

    LoopbackHttpServer(quint16 port, HttpRequestParser::Limits limits, Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    [[nodiscard]] Error start();
    void stop();
    bool isListening() const;
    quint16 port() const { return mPort; }

private:
    void acceptConnections();
    void serve(QTcpSocket *socket, const std::shared_ptr<HttpRequestParser> &parser);
    void answer(QTcpSocket *socket, const HttpResponse &response);

    quint16 mPort;
    HttpRequestParser::Limits mLimits;
    Handler mHandler;
    std::unique_ptr<QTcpServer> mServer;
    int mOpenConnections = 0;
};

} // namespace platform
