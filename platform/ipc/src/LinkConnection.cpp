#include "platform/ipc/LinkConnection.h"

#include "SystemErrorText.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/ArgumentConversion.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkFolder.h"
#include "platform/ipc/LinkMessage.h"
#include "platform/ipc/LinkProxy.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ipc/LinkTrafficLog.h"
#include "platform/ipc/ServedObject.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <utility>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcLink, "pixmosa.platform.ipc")

// Reads are at least this large, and one turn reads at most the budget, so a peer
// that keeps sending cannot hold the main thread.
constexpr qsizetype kReadChunk = qsizetype(256) << 10;
constexpr qsizetype kReadBudget = qsizetype(16) << 20;
// The input buffer keeps its room for the next message up to this size (a
// capture's images), because allocating and faulting in a fresh buffer for every
// large message costs more than the copy itself; beyond it the room is given back.
constexpr qsizetype kKeptInputCapacity = qsizetype(16) << 20;
// A message is encoded into a buffer kept for the next one; a buffer grown beyond
// this size for a large message is given back.
constexpr qsizetype kKeptFrameCapacity = qsizetype(64) << 10;
// The calls from far ends whose operations run now on the main thread, nested ones
// included; read from any thread.
std::atomic<int> gCallsBeingServed { 0 };

// Runs its handler straight from the event loop's socket event, without the
// activated() signal in between: every request served outside a wait comes this way.
class SocketHandler final : public QSocketNotifier
{
public:
    SocketHandler(int fd, Type type, std::function<void()> handler)
        : QSocketNotifier(fd, type), mHandler(std::move(handler))
    {
    }

    // A handler may be released from its own event: it is deleted later, and quiet until then.
    void release()
    {
        mReleased = true;
        setEnabled(false);
        deleteLater();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::SockAct)
            return QSocketNotifier::event(event);
        if (!mReleased)
            mHandler();
        return true;
    }

private:
    std::function<void()> mHandler;
    bool mReleased = false;
};

QSocketNotifier *makeNotifier(int fd, QSocketNotifier::Type type, std::function<void()> handler)
{
    return new SocketHandler(fd, type, std::move(handler));
}

void releaseNotifier(QSocketNotifier *notifier)
{
    if (notifier)
        static_cast<SocketHandler *>(notifier)->release();
}

bool makeNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// The built-in question of respondsToSelector: and conformsToProtocol:, one string argument.
Result<QVariant> askObject(const QString &operation, const QVariantList &arguments,
                           const std::function<bool(const QString &)> &question)
{
    return detail::invokeConverted<bool, QString>(operation, arguments, question, std::index_sequence_for<QString>());
}

} // namespace

Result<std::shared_ptr<LinkConnection>> LinkConnection::lookup(const QString &name)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    const Result<LinkFolder> folder = LinkFolder::open();
    if (!folder)
        return folder.error();
    Result<UniqueFd> socket = folder->connectSocket(name);
    if (!socket)
        return socket.error();
    const Result<PeerCredentials> peer = checkedPeerCredentials(socket->get());
    if (!peer) {
        qCWarning(lcLink).noquote() << "refused the program registered under" << name << ":"
                                    << peer.error().localizedDescription();
        return peer.error();
    }
    if (!makeNonBlocking(socket->get()))
        return linkError(LinkErrorCode::SystemError, QStringLiteral("cannot set up the socket: %1").arg(lastSystemError()));
    return adopt(std::move(socket.value()), name, *peer, {});
}

std::shared_ptr<LinkConnection> LinkConnection::adopt(UniqueFd socket, const QString &name, const PeerCredentials &peer,
                                                      std::weak_ptr<LinkServer> server)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    std::shared_ptr<LinkConnection> connection(new LinkConnection(std::move(socket), name, peer, std::move(server)));
    LinkPoller::instance().add(connection);
    return connection;
}

LinkConnection::LinkConnection(UniqueFd socket, QString name, const PeerCredentials &peer,
                               std::weak_ptr<LinkServer> server)
    : mName(std::move(name)), mSocket(std::move(socket)), mPeer(peer), mServer(std::move(server))
{
    mReadNotifier = makeNotifier(mSocket.get(), QSocketNotifier::Read, [this] { handlePollEvents(POLLIN); });
    mWriteNotifier = makeNotifier(mSocket.get(), QSocketNotifier::Write, [this] { handlePollEvents(POLLOUT); });
    mWriteNotifier->setEnabled(false);
}

LinkConnection::~LinkConnection()
{
    LinkPoller::instance().remove(*this);
    releaseNotifier(mReadNotifier);
    releaseNotifier(mWriteNotifier);
}

LinkProxy LinkConnection::rootProxy()
{
    return proxyForObject(LinkServer::kRootObjectName);
}

LinkProxy LinkConnection::proxyForObject(const QString &objectName)
{
    return LinkProxy(shared_from_this(), objectName);
}

Result<QVariant> LinkConnection::call(const QString &objectName, const QString &operation,
                                      const QVariantList &arguments, std::chrono::milliseconds timeout)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    const std::shared_ptr<LinkConnection> self = shared_from_this();
    const quint64 serial = mNextSerial++;
    if (Error refused = queueMessage(LinkMessage::call(serial, objectName, operation, arguments)))
        return refused;
    // Calls nest: those made while this one waits have returned before it does.
    mWaiting.push_back({ serial, std::nullopt });
    const size_t waiting = mWaiting.size() - 1;
    LinkPoller::instance().waitUntil([&] { return !isValid() || mWaiting[waiting].reply; }, QDeadlineTimer(timeout));
    Q_ASSERT(waiting == mWaiting.size() - 1);
    std::optional<Result<QVariant>> reply = std::move(mWaiting.back().reply);
    mWaiting.pop_back();
    if (reply)
        return std::move(*reply);
    if (!isValid()) {
        return linkError(LinkErrorCode::ConnectionDied,
                         QStringLiteral("the connection to %1 closed while \u201c%2\u201d waited for its reply: %3")
                             .arg(mName, operation, mCloseReason));
    }
    return linkError(LinkErrorCode::Timeout, QStringLiteral("%1 did not answer \u201c%2\u201d within %3 ms").arg(mName, operation).arg(timeout.count()));
}

Error LinkConnection::send(const QString &objectName, const QString &operation, const QVariantList &arguments)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    return queueMessage(LinkMessage::oneWay(objectName, operation, arguments));
}

short LinkConnection::pollEvents() const
{
    if (!isValid())
        return 0;
    return short(POLLIN | (mOutput.empty() ? 0 : POLLOUT));
}

void LinkConnection::handlePollEvents(short events)
{
    if (!isValid())
        return;
    // A served call may drop the last reference to this connection.
    const std::shared_ptr<LinkConnection> self = shared_from_this();
    if (events & POLLOUT)
        flushOutput();
    if (isValid() && (events & (POLLIN | POLLHUP | POLLERR))) {
        readInput();
        processFrames();
    }
}

void LinkConnection::readInput()
{
    qsizetype budget = kReadBudget;
    while (isValid() && budget > 0) {
        if (mInputStart == mInputEnd) {
            if (mInput.size() > kKeptInputCapacity)
                mInput = QByteArray();
            mInputStart = mInputEnd = 0;
        } else if (mInputStart > mInputEnd / 2) {
            std::memmove(mInput.data(), mInput.constData() + mInputStart, size_t(mInputEnd - mInputStart));
            mInputEnd -= mInputStart;
            mInputStart = 0;
        }
        // Room for the rest of the message that has begun, so a large one is read in place.
        qsizetype wanted = kReadChunk;
        const qsizetype buffered = mInputEnd - mInputStart;
        if (buffered >= LinkMessage::kFrameHeaderSize) {
            const qsizetype length = qFromBigEndian<quint32>(mInput.constData() + mInputStart);
            if (length <= LinkMessage::kMaximumPayloadSize)
                wanted = qMax(wanted, LinkMessage::kFrameHeaderSize + length - buffered);
        }
        wanted = qMin(wanted, budget);
        // The buffer only grows: the bytes beyond mInputEnd are room, not input.
        if (mInput.size() < mInputEnd + wanted)
            mInput.resize(mInputEnd + wanted);
        const ssize_t received = ::recv(mSocket.get(), mInput.data() + mInputEnd, size_t(wanted), 0);
        if (received > 0) {
            mInputEnd += received;
            budget -= received;
            if (received < wanted)
                return;
        } else if (received == 0) {
            close(QStringLiteral("the peer closed the connection"));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        } else if (errno != EINTR) {
            close(QStringLiteral("reading failed: %1").arg(lastSystemError()));
        }
    }
}

// The payload of the next whole message in the input, taken out of it; the view
// lasts until the input is next read.
std::optional<QByteArrayView> LinkConnection::nextPayload()
{
    const qsizetype buffered = mInputEnd - mInputStart;
    if (buffered < LinkMessage::kFrameHeaderSize)
        return std::nullopt;
    const qsizetype length = qFromBigEndian<quint32>(mInput.constData() + mInputStart);
    if (length > LinkMessage::kMaximumPayloadSize) {
        closeForViolation(QStringLiteral("the peer announced a message of %1 bytes, more than the limit of %2")
                              .arg(length)
                              .arg(LinkMessage::kMaximumPayloadSize));
        return std::nullopt;
    }
    if (buffered < LinkMessage::kFrameHeaderSize + length)
        return std::nullopt;
    const QByteArrayView payload(mInput.constData() + mInputStart + LinkMessage::kFrameHeaderSize, length);
    mInputStart += LinkMessage::kFrameHeaderSize + length;
    return payload;
}

void LinkConnection::processFrames()
{
    while (isValid()) {
        const std::optional<QByteArrayView> payload = nextPayload();
        if (!payload)
            return;
        Result<LinkMessage> message = LinkMessage::decode(*payload, &mNames);
        if (!message) {
            closeForViolation(QStringLiteral("malformed message: %1").arg(message.error().localizedDescription()));
            return;
        }
        dispatch(message.value());
    }
}

void LinkConnection::dispatch(LinkMessage &message)
{
    if (!message.isRequest()) {
        acceptReply(message);
        return;
    }
    const bool call = message.kind != LinkMessage::Kind::OneWay;
    gCallsBeingServed += call ? 1 : 0;
    const Result<QVariant> result = serve(message);
    gCallsBeingServed -= call ? 1 : 0;
    if (!call) {
        if (!result) {
            qCInfo(lcLink).noquote() << "the one-way operation" << message.operation << "from" << mName
                                     << "failed:" << result.error().localizedDescription();
        }
        return;
    }
    const LinkMessage reply = result ? LinkMessage::reply(message.serial, *result)
                                     : LinkMessage::errorReply(message.serial, result.error());
    // A result without a wire form, or too large, is answered as the error it is.
    if (Error refused = queueMessage(reply)) {
        // The error reply always has a wire form: it fails only on a closed connection.
        queueMessage(LinkMessage::errorReply(message.serial, refused)).ignore("the connection is closed");
    }
}

bool LinkConnection::isServingCall()
{
    return gCallsBeingServed > 0;
}

Result<QVariant> LinkConnection::serve(const LinkMessage &request)
{
    if (LinkPoller::instance().depth() >= LinkPoller::kMaximumDepth) {
        return linkError(LinkErrorCode::NestingTooDeep,
                         QStringLiteral("\u201c%1\u201d arrived while %2 calls were waiting; it is refused")
                             .arg(request.operation)
                             .arg(LinkPoller::instance().depth()));
    }
    const std::shared_ptr<LinkServer> server = mServer.lock();
    const std::shared_ptr<ServedObject> object = server ? server->object(request.objectName) : nullptr;
    if (!object) {
        return linkError(LinkErrorCode::UnknownObject,
                         QStringLiteral("no object is vended under \u201c%1\u201d by %2").arg(request.objectName, mName));
    }
    if (request.operation == kRespondsToSelectorOperation) {
        return askObject(request.operation, request.arguments,
                         [&object](const QString &operation) { return object->respondsToOperation(operation); });
    }
    if (request.operation == kConformsToProtocolOperation) {
        return askObject(request.operation, request.arguments,
                         [&object](const QString &protocol) { return object->conformsToProtocol(protocol); });
    }
    try {
        return object->invokeOperation(request.operation, request.arguments);
    } catch (const std::exception &exception) {
        qCWarning(lcLink).noquote() << "the operation" << request.operation << "threw:" << exception.what();
        return linkError(LinkErrorCode::OperationFailed, QStringLiteral("\u201c%1\u201d failed: %2").arg(request.operation, QString::fromLocal8Bit(exception.what())));
    }
}

void LinkConnection::acceptReply(LinkMessage &reply)
{
    // The innermost call is the one most replies answer.
    const auto call = std::find_if(mWaiting.rbegin(), mWaiting.rend(),
                                   [&reply](const WaitingCall &waiting) { return waiting.serial == reply.serial; });
    if (call == mWaiting.rend() || call->reply) {
        qCDebug(lcLink) << "dropped a reply from" << mName << "to call" << reply.serial << "that no longer waits";
        return;
    }
    if (reply.kind == LinkMessage::Kind::Reply)
        call->reply.emplace(std::move(reply.result));
    else
        call->reply.emplace(std::move(reply.error));
}

Error LinkConnection::queueMessage(const LinkMessage &message)
{
    if (!isValid())
        return linkError(LinkErrorCode::NotConnected, QStringLiteral("the connection to %1 is closed").arg(mName));
    mFrame.resize(0);
    if (Error refused = message.appendFrame(mFrame))
        return refused;
    LinkTrafficLog::noteRequest(mName, message);
    // Behind queued output the frame waits its turn; otherwise what the socket
    // does not take at once is queued, and the buffer goes with it.
    const qsizetype sent = mOutput.empty() ? sendFrom(mFrame, 0) : 0;
    if (isValid() && sent < mFrame.size()) {
        if (mOutput.empty())
            mOutputOffset = sent;
        mOutput.push_back(std::exchange(mFrame, QByteArray()));
    } else if (mFrame.capacity() > kKeptFrameCapacity) {
        mFrame = QByteArray();
    }
    watchPendingOutput();
    return {};
}

// Sends what it can of bytes from offset on and answers the offset reached; a
// failure closes the connection.
qsizetype LinkConnection::sendFrom(const QByteArray &bytes, qsizetype offset)
{
    while (isValid() && offset < bytes.size()) {
        const ssize_t sent = ::send(mSocket.get(), bytes.constData() + offset, size_t(bytes.size() - offset), MSG_NOSIGNAL);
        if (sent >= 0) {
            offset += sent;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            close(QStringLiteral("writing failed: %1").arg(lastSystemError()));
        }
    }
    return offset;
}

void LinkConnection::flushOutput()
{
    while (isValid() && !mOutput.empty()) {
        mOutputOffset = sendFrom(mOutput.front(), mOutputOffset);
        if (mOutputOffset < mOutput.front().size())
            break;
        mOutput.pop_front();
        mOutputOffset = 0;
    }
    watchPendingOutput();
}

// The socket is watched for room to write only while output waits, which for the
// usual small message is never: it went out whole at once.
void LinkConnection::watchPendingOutput()
{
    const bool pending = isValid() && !mOutput.empty();
    if (pending == mWriteNotifier->isEnabled())
        return;
    mWriteNotifier->setEnabled(pending);
    LinkPoller::instance().update(*this);
}

void LinkConnection::closeForViolation(const QString &reason)
{
    qCWarning(lcLink).noquote() << "closing the connection" << mName << "to process" << mPeer.pid << "because of"
                                << reason;
    close(reason);
}

void LinkConnection::close(const QString &reason)
{
    if (!isValid())
        return;
    qCInfo(lcLink).noquote() << "the connection" << mName << "closed:" << reason;
    mCloseReason = reason;
    mReadNotifier->setEnabled(false);
    mWriteNotifier->setEnabled(false);
    LinkPoller::instance().remove(*this);
    mSocket.reset();
    mOutput.clear();
    mOutputOffset = 0;
    mInput = QByteArray();
    mInputStart = mInputEnd = 0;
    // Observers run from the event loop, never inside a wait or a served call.
    dispatchMain([sender = static_cast<const void *>(this), name = mName, reason] {
        NotificationCenter::defaultCenter().post(kConnectionDidDieNotification, sender,
                                                 { { kConnectionNameKey, name }, { kConnectionDeathReasonKey, reason } });
    });
}

} // namespace platform
