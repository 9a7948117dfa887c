#pragma once

#include "platform/foundation/Error.h"
#include "platform/ipc/LinkPoller.h"
#include "platform/ipc/PeerCredentials.h"
#include "platform/ipc/UniqueFd.h"
#include "platform/ipc/WireNames.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace platform {

struct LinkMessage;
class LinkProxy;
class LinkServer;

// Posted through NotificationCenter::defaultCenter() when a connection closes for
// any reason (the peer quit or died, a malformed message, invalidate(), its
// server stopped); destroying a connection that is still open posts nothing. The
// sender is the LinkConnection; the user info holds the connection's name and the
// reason in words. It is posted on the next turn of the main event loop, after any
// call that was waiting on the connection has returned its error.
inline const QString kConnectionDidDieNotification = QStringLiteral("KLConnectionDidDieNotification");
inline const QString kConnectionNameKey = QStringLiteral("ConnectionName");
inline const QString kConnectionDeathReasonKey = QStringLiteral("DeathReason");

// Operations every end answers for every object it vends, without asking the object's protocol.
inline const QString kRespondsToSelectorOperation = QStringLiteral("respondsToSelector:");
inline const QString kConformsToProtocolOperation = QStringLiteral("conformsToProtocol:");

// How long a synchronous call waits for its reply unless the caller says otherwise.
inline constexpr std::chrono::milliseconds kDefaultCallTimeout { 10000 };

// One connection of the link: a Unix domain socket to the program at the far end,
// whose user was checked when it was made. It sends calls (synchronous, waiting
// through LinkPoller) and one-way messages, and serves the far end's requests with
// the objects of its server (a connection made by lookup() has none and answers
// requests with UnknownObject). Outside waits its traffic is handled by the main
// event loop. A malformed or oversized message closes the connection with the
// reason logged. A closed connection stays closed; look the name up again to
// reconnect. Main thread only.
class LinkConnection final : public PollTarget, public std::enable_shared_from_this<LinkConnection>
{
public:
    // Connects to the program registered under name in the link folder. Each lookup
    // makes a new connection.
    static Result<std::shared_ptr<LinkConnection>> lookup(const QString &name);

    // Takes over a connected socket whose peer has been checked. Requests are
    // served with server's objects.
    static std::shared_ptr<LinkConnection> adopt(UniqueFd socket, const QString &name, const PeerCredentials &peer,
                                                 std::weak_ptr<LinkServer> server);

    ~LinkConnection() override;
    LinkConnection(const LinkConnection &) = delete;
    LinkConnection &operator=(const LinkConnection &) = delete;

    const QString &name() const { return mName; }
    bool isValid() const { return mSocket.isValid(); }
    const PeerCredentials &peer() const { return mPeer; }

    LinkProxy rootProxy();
    LinkProxy proxyForObject(const QString &objectName);

    // Calls operation on the far end's object and waits for the result, serving the
    // link meanwhile. Fails with the far end's error, or with NotConnected,
    // ConnectionDied, Timeout, NotPropertyList or MessageTooLarge.
    Result<QVariant> call(const QString &objectName, const QString &operation, const QVariantList &arguments,
                          std::chrono::milliseconds timeout = kDefaultCallTimeout);

    // Sends operation without waiting; the far end runs it in order with the other
    // messages of this connection and answers nothing.
    Error send(const QString &objectName, const QString &operation, const QVariantList &arguments);

    // Whether an operation called by a far end, which waits for its answer,
    // runs now on this thread: what it does must not wait for the user.
    static bool isServingCall();

    // Closes the connection: waiting calls fail with ConnectionDied and the death is announced.
    void invalidate() { close(QStringLiteral("the connection was invalidated")); }

    int pollDescriptor() const override { return mSocket.get(); }
    short pollEvents() const override;
    void handlePollEvents(short events) override;

private:
    LinkConnection(UniqueFd socket, QString name, const PeerCredentials &peer, std::weak_ptr<LinkServer> server);

    void readInput();
    void processFrames();
    std::optional<QByteArrayView> nextPayload();
    // Takes what it keeps out of message.
    void dispatch(LinkMessage &message);
    Result<QVariant> serve(const LinkMessage &request);
    void acceptReply(LinkMessage &reply);
    Error queueMessage(const LinkMessage &message);
    qsizetype sendFrom(const QByteArray &bytes, qsizetype offset);
    void flushOutput();
    void watchPendingOutput();
    void close(const QString &reason);
    void closeForViolation(const QString &reason);

    QString mName;
    UniqueFd mSocket;
    PeerCredentials mPeer;
    std::weak_ptr<LinkServer> mServer;
    QSocketNotifier *mReadNotifier = nullptr;
    QSocketNotifier *mWriteNotifier = nullptr;
    // The input that has come lies between mInputStart and mInputEnd.
    QByteArray mInput;
    qsizetype mInputStart = 0;
    qsizetype mInputEnd = 0;
    QByteArray mFrame;
    // The short texts this connection's messages repeat.
    WireNames mNames;
    std::deque<QByteArray> mOutput;
    qsizetype mOutputOffset = 0;
    quint64 mNextSerial = 1;
    // The calls that wait, innermost last, each with its reply once it has come.
    struct WaitingCall
    {
        quint64 serial;
        std::optional<Result<QVariant>> reply;
    };
    std::vector<WaitingCall> mWaiting;
    QString mCloseReason;
};

} // namespace platform
