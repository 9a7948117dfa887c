#pragma once

#include "Peerwick/QFSocket.h"

#include <QObject>

class QFConnection;

// The context line of one connection, read on the connection's thread as
// its bytes come; the line goes to the main thread.
class QFContextLineReader : public QObject
{
public:
    QFContextLineReader(QFConnection &connection, QFSocket::ContextInfoRead read);

private:
    void readAvailable();
    void finish(const platform::Result<QFSocket::ContextInfo> &info);

    QFConnection &mConnection;
    QFSocket::ContextInfoRead mRead;
    bool mFinished = false;
};
