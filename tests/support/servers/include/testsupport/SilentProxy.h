#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

// A proxy on 127.0.0.1 that takes every connection and never answers, until
// it hangs up on them all and takes no more.
class SilentProxy
{
public:
    SilentProxy();

    QByteArray url() const;
    qsizetype connections() const { return mConnections.size(); }
    bool isOpen(qsizetype index) const;
    void hangUp();

private:
    QTcpServer mServer;
    QList<QTcpSocket *> mConnections; // the server's children
};
