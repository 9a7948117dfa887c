/*
 * Listens on a port and passes each accepted descriptor to the delegate, and separately reads a
 * connection's context line against a time limit. The listener exists only while listening; the
 * read works on a connection of its own and needs no listener.
 */
#include "Peerwick/QFSocket.h"

#include "PeerwickLogging.h"
#include "QFContextLineReader.h"

#include "Peerwick/QFConnection.h"
#include "Peerwick/QFContextLine.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "platform/network/TcpListener.h"

#include <QObject>

QFSocket::QFSocket(platform::Clock &clock) : mClock(clock), mContext(std::make_unique<QObject>())
{
}

QFSocket::~QFSocket() = default;

bool QFSocket::acceptOnPort(quint16 port)
{
    // The old listener goes first, so the same port can be taken again; if listening then fails,
    // none is left and port() gives 0.
    closeSocket();
    auto listener = std::make_unique<platform::TcpListener>([this](qintptr descriptor) {
        // The delegate is held weakly: once it is gone, the descriptor has no taker and is closed
        // here rather than leaked.
        if (const std::shared_ptr<QFSocketDelegate> delegate = mDelegate.lock())
            delegate->socket(this, descriptor);
        else
            closeSocketWithDescriptor(descriptor);
    });
    if (const platform::Error error = listener->listen(port)) {
        qCWarning(lcPeerwick).noquote() << error.localizedDescription();
        return false;
    }
    mListeningSocket = std::move(listener);
    return true;
}

void QFSocket::closeSocket()
{
    mListeningSocket.reset();
}

quint16 QFSocket::port() const
{
    return mListeningSocket ? mListeningSocket->port() : 0;
}

void QFSocket::closeSocketWithDescriptor(qintptr descriptor)
{
    platform::TcpListener::closeDescriptor(descriptor);
}

void QFSocket::readContextInfoFromSocket(const std::shared_ptr<QFConnection> &connection, ContextInfoRead read)
{
    // Told once: the line, or the end of the time for it, whichever comes first.
    auto pending = std::make_shared<ContextInfoRead>(std::move(read));
    // Both outcomes share one callback. The first empties it before calling, so a timeout after
    // the line arrived finds nothing to call.
    const auto tell = [pending](const platform::Result<ContextInfo> &info) {
        if (ContextInfoRead once = std::exchange(*pending, {}))
            once(info);
    };
    mClock.after(std::chrono::milliseconds(QFContextLine::kReadTimeoutMs), mContext.get(), [tell] {
        tell(platform::Error::make(kDeviceAdvertiserErrorDomain, 0,
                                   QStringLiteral("no context line came within %1 ms").arg(QFContextLine::kReadTimeoutMs)));
    });
    connection->post([connection = connection.get(), tell] { new QFContextLineReader(*connection, tell); });
}
