/*
 * Listens on a TCP port on all IPv4 addresses and gives each accepted connection to the handler as
 * a bare descriptor. listen() closes an earlier server first, so after a failure nothing listens.
 */
#include "platform/network/TcpListener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <unistd.h>

namespace platform {

// Hands each accepted connection on before Qt makes a socket of it.
class TcpListener::Server final : public QTcpServer
{
public:
    explicit Server(const Handler &handler) : mHandler(handler) {}

protected:
    // No QTcpSocket is made, so Qt does not close the descriptor: that falls to the handler.
    void incomingConnection(qintptr descriptor) override { mHandler(descriptor); }

private:
    // A reference to the listener's own handler, which therefore has to outlive the server.
    const Handler &mHandler;
};

TcpListener::TcpListener(Handler handler) : mHandler(std::move(handler))
{
}

TcpListener::~TcpListener()
{
    close();
}

Error TcpListener::listen(quint16 port)
{
    close();
    // On Unix QTcpServer sets SO_REUSEADDR on the socket before binding.
    auto server = std::make_unique<Server>(mHandler);
    if (!server->listen(QHostAddress(QHostAddress::AnyIPv4), port)) {
        return Error::make(kTcpErrorDomain, kTcpListenFailed,
                           QStringLiteral("cannot listen on port %1: %2").arg(port).arg(server->errorString()));
    }
    mServer = std::move(server);
    return {};
}

void TcpListener::close()
{
    mServer.reset();
}

bool TcpListener::isListening() const
{
    return mServer && mServer->isListening();
}

quint16 TcpListener::port() const
{
    // After listen(0) this is the port the system chose.
    return isListening() ? mServer->serverPort() : 0;
}

void TcpListener::closeDescriptor(qintptr descriptor)
{
    ::close(int(descriptor));
}

} // namespace platform
