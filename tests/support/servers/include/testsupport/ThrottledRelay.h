#pragma once

#include <QTcpServer>
#include <QTimer>

#include <memory>
#include <vector>

class QTcpSocket;

// A network between a program and a test server on 127.0.0.1 that the test
// can slow down: each connection made to the relay is carried on to the
// server's port; what the program sends goes on at once, or at most at the
// pace set (a second's bytes spread over the second); what the server
// answers goes back at once.
class ThrottledRelay
{
public:
    explicit ThrottledRelay(quint16 serverPort);
    ~ThrottledRelay();
    ThrottledRelay(const ThrottledRelay &) = delete;
    ThrottledRelay &operator=(const ThrottledRelay &) = delete;

    quint16 port() const { return mServer.serverPort(); }
    // The connections the program has open through the relay.
    qsizetype connections() const { return qsizetype(mPairs.size()); }
    // 0 carries the program's bytes on at once.
    void setBytesPerSecond(qint64 bytesPerSecond);

private:
    struct Pair
    {
        QTcpSocket *program;
        QTcpSocket *server;
    };
    void accept();
    void carry();
    static void carryAll(Pair &pair);

    quint16 mServerPort;
    qint64 mBytesPerTick = 0;
    QTcpServer mServer;
    QTimer mTicker;
    std::vector<std::shared_ptr<Pair>> mPairs;
};
