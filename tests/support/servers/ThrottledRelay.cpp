/*
 * Joins each connection taken to a new one to the server, as a Pair. Answers go back as they
 * arrive; the program's bytes go on from the sockets' signals while no pace is set, and otherwise
 * in portions from carry(), which the ticker runs every 50 ms. All of it needs a running event
 * loop.
 */
#include "testsupport/ThrottledRelay.h"

#include <QTcpSocket>

#include <algorithm>

namespace {

constexpr int kTicksPerSecond = 20;
// What the relay takes in from the program ahead of the pace: little, so
// that the program's sending waits on the pace too.
constexpr qint64 kProgramReadBuffer = 8 * 1024;

} // namespace

ThrottledRelay::ThrottledRelay(quint16 serverPort)
    : mServerPort(serverPort)
{
    QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this] { accept(); });
    mServer.listen(QHostAddress::LocalHost);
    QObject::connect(&mTicker, &QTimer::timeout, &mServer, [this] { carry(); });
    mTicker.start(1000 / kTicksPerSecond);
}

ThrottledRelay::~ThrottledRelay()
{
    for (const std::shared_ptr<Pair> &pair : mPairs) {
        // Deleting an open program socket may signal its disconnection, whose handler uses the
        // server socket, so that one goes second.
        delete pair->program;
        delete pair->server;
    }
}

void ThrottledRelay::setBytesPerSecond(qint64 bytesPerSecond)
{
    // 100000 bytes a second become 5000 a tick. A pace of 10 would divide to 0, which means
    // unpaced, so it is raised to 1 byte a tick.
    mBytesPerTick = bytesPerSecond > 0 ? std::max<qint64>(1, bytesPerSecond / kTicksPerSecond) : 0;
}

void ThrottledRelay::carryAll(Pair &pair)
{
    // Until the server is connected the bytes wait in the program's socket; the connected signal
    // carries them on.
    if (pair.server->state() == QAbstractSocket::ConnectedState)
        pair.server->write(pair.program->readAll());
}

void ThrottledRelay::accept()
{
    while (QTcpSocket *program = mServer.nextPendingConnection()) {
        // The pair deletes the socket from here on, so the listener gives up its ownership.
        program->setParent(nullptr);
        program->setReadBufferSize(kProgramReadBuffer);
        auto pair = std::make_shared<Pair>(Pair { program, new QTcpSocket });
        pair->server->connectToHost(QHostAddress::LocalHost, mServerPort);
        QTcpSocket *server = pair->server;
        // Answers go back at once; an end on either side ends the other.
        QObject::connect(server, &QTcpSocket::readyRead, program, [program, server] { program->write(server->readAll()); });
        QObject::connect(server, &QTcpSocket::disconnected, program, [program, server] {
            // The last answers are passed on before the close, which still sends what was written.
            program->write(server->readAll());
            program->disconnectFromHost();
        });
        QObject::connect(program, &QTcpSocket::disconnected, server, [server] { server->disconnectFromHost(); });
        // A server that cannot be reached cuts the program off.
        QObject::connect(server, &QTcpSocket::errorOccurred, program, [program, server] {
            if (server->state() == QAbstractSocket::UnconnectedState)
                program->disconnectFromHost();
        });
        const auto unpaced = [this, pair = pair.get()] {
            if (mBytesPerTick == 0)
                carryAll(*pair);
        };
        QObject::connect(program, &QTcpSocket::readyRead, program, unpaced);
        QObject::connect(server, &QTcpSocket::connected, server, unpaced);
        mPairs.push_back(std::move(pair));
    }
}

void ThrottledRelay::carry()
{
    for (const std::shared_ptr<Pair> &pair : mPairs) {
        // Bytes left waiting when the pace is set back to 0 may get no further readyRead, so the
        // tick carries them too.
        if (mBytesPerTick == 0)
            carryAll(*pair);
        else if (pair->server->state() == QAbstractSocket::ConnectedState && pair->program->bytesAvailable() > 0)
            pair->server->write(pair->program->read(mBytesPerTick));
    }
    // Pairs both of whose ends have closed go.
    std::erase_if(mPairs, [](const std::shared_ptr<Pair> &pair) {
        const bool closed = pair->program->state() == QAbstractSocket::UnconnectedState && pair->server->state() == QAbstractSocket::UnconnectedState;
        if (closed) {
            pair->program->deleteLater();
            pair->server->deleteLater();
        }
        return closed;
    });
}
