#pragma once

#include "Peerwick/QFSocketDelegate.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QFConnection;
class QObject;

namespace platform {
class TcpListener;
}

// The advertising side's listening TCP socket on every IPv4 address, the
// port reused, and the reading of the context line that opens each
// connection: on the connection's own thread, at most
// QFContextLine::kMaximumLength bytes within QFContextLine::kReadTimeoutMs,
// so that a silent or endless peer never holds the main thread. Main thread.
class PEERWICK_EXPORT QFSocket
{
public:
    // What a connection sent before its line feed, and whether the line
    // feed came (else the connection ended first).
    struct ContextInfo
    {
        QByteArray line;
        bool complete = false;
    };
    using ContextInfoRead = std::function<void(const platform::Result<ContextInfo> &info)>;

    explicit QFSocket(platform::Clock &clock = platform::Clock::steady());
    ~QFSocket();
    QFSocket(const QFSocket &) = delete;
    QFSocket &operator=(const QFSocket &) = delete;

    void setDelegate(std::weak_ptr<QFSocketDelegate> delegate) { mDelegate = std::move(delegate); }
    // Listens at port (0: a free one the system chooses); whether it listens.
    bool acceptOnPort(quint16 port);
    void closeSocket();
    // The port listened on, in host order.
    quint16 port() const;

    static void closeSocketWithDescriptor(qintptr descriptor);
    // Reads the context line of a new connection; read hears the line
    // without its line feed, or why it was not read (too long, too slow), on
    // the main thread, once. The connection is left open: closing it is the
    // caller's.
    void readContextInfoFromSocket(const std::shared_ptr<QFConnection> &connection, ContextInfoRead read);

private:
    platform::Clock &mClock;
    std::weak_ptr<QFSocketDelegate> mDelegate;
    std::unique_ptr<platform::TcpListener> mListeningSocket;
    std::unique_ptr<QObject> mContext;
};
