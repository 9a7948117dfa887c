#pragma once

#include "platform/foundation/Error.h"

#include <QtGlobal>
#include <functional>
#include <memory>

namespace platform {

inline const QString kTcpErrorDomain = QStringLiteral("pixmosa.platform.Tcp");

enum TcpErrorCode : qint64 {
    kTcpListenFailed = 1,  // the port could not be bound
    kTcpConnectFailed = 2, // the connection could not be made or taken over
};

// A listening TCP socket on every IPv4 address of the machine, with the
// address reused (SO_REUSEADDR), so that a port is free again at once after a
// listener ends. Each accepted connection is handed on as its native handle,
// which the handler then owns (TcpStream::adopt(), or closeDescriptor()).
// Used on the thread that made it, whose event loop accepts.
class TcpListener
{
public:
    using Handler = std::function<void(qintptr descriptor)>;

    explicit TcpListener(Handler handler);
    ~TcpListener();
    TcpListener(const TcpListener &) = delete;
    TcpListener &operator=(const TcpListener &) = delete;

    // Listens at port; 0 lets the system choose a free one.
    [[nodiscard]] Error listen(quint16 port);
    void close();
    bool isListening() const;
    // The port listened on, in host order; 0 while not listening.
    quint16 port() const;

    // Closes a connection's native handle that nobody took over.
    static void closeDescriptor(qintptr descriptor);

private:
    class Server;
    Handler mHandler;
    std::unique_ptr<Server> mServer;
};

} // namespace platform
