#include "Peerwick/QFDeviceAdvertiser.h"

#include "PeerwickLogging.h"

#include "Peerwick/QFCompatibility.h"
#include "Peerwick/QFConnection.h"
#include "Peerwick/QFContextLine.h"
#include "Peerwick/QFDeviceSession.h"
#include "Peerwick/QFDeviceStore.h"
#include "Peerwick/QFPacketSender.h"
#include "Peerwick/QFPeerwickConstants.h"
#include "Peerwick/QFServiceName.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/network/ServiceDiscovery.h"
#include "platform/network/TcpStream.h"

#include <QObject>

#include <algorithm>

// A rejected peer's connection, kept until the answer is on it or it ends.
struct QFDeviceAdvertiser::Refusal final : public QFPacketSenderDelegate
{
    std::shared_ptr<QFConnection> connection;
    std::unique_ptr<QFPacketSender> sender;
    std::function<void()> done;

    void streamEndOccured() override { done(); }
};

namespace {

qint64 advertiserCode(const platform::Error &error)
{
    if (error.domain() != platform::kServiceDiscoveryErrorDomain)
        return QFDeviceAdvertiser::kUnknownError;
    switch (error.code()) {
    case platform::kServiceDiscoveryBadArgument:
    case platform::kServiceDiscoveryUnavailable:
        return QFDeviceAdvertiser::kInvalidArgumentError;
    case platform::kServiceDiscoveryNameCollision:
        return QFDeviceAdvertiser::kNameInUseError;
    case platform::kServiceDiscoveryCancelled:
        return QFDeviceAdvertiser::kCancelledError;
    default:
        return QFDeviceAdvertiser::kUnknownError;
    }
}

} // namespace

platform::Error QFDeviceAdvertiser::errorWithCode(qint64 code)
{
    static const QHash<qint64, QString> messages = {
        { kInvalidArgumentError, QStringLiteral("A required argument was not provided or was not valid") },
        { kNameInUseError, QStringLiteral("An attempt was made to use a name that is already in use") },
        { kCancelledError, QStringLiteral("The service was cancelled") },
        { kUnknownError, QStringLiteral("An unknown error occurred") },
        { kSocketCreationError, QStringLiteral("Some errors occured during socket creation") },
    };
    const QString message = platform::Bundle::mainBundle().localizedString(messages.value(code, messages.value(kUnknownError)));
    return platform::Error(kDeviceAdvertiserErrorDomain, code,
                           { { kPeerwickErrorMessageKey, message }, { platform::kLocalizedDescriptionKey, message } });
}

std::shared_ptr<QFDeviceAdvertiser> QFDeviceAdvertiser::make(std::shared_ptr<QFDevice> device, QString serviceName,
                                                             std::shared_ptr<QFDeviceSession> deviceSession,
                                                             std::shared_ptr<platform::ServiceDiscovery> discovery, platform::Clock &clock)
{
    return std::shared_ptr<QFDeviceAdvertiser>(
        new QFDeviceAdvertiser(std::move(device), std::move(serviceName), std::move(deviceSession), std::move(discovery), clock));
}

QFDeviceAdvertiser::QFDeviceAdvertiser(std::shared_ptr<QFDevice> device, QString serviceName,
                                       std::shared_ptr<QFDeviceSession> session,
                                       std::shared_ptr<platform::ServiceDiscovery> discovery, platform::Clock &clock)
    : mDevice(std::move(device)), mServiceType(std::move(serviceName)), mDeviceSession(std::move(session)), mClock(clock), mDiscovery(std::move(discovery))
{
}

QFDeviceAdvertiser::~QFDeviceAdvertiser()
{
    stopAdvertising();
}

void QFDeviceAdvertiser::startAdvertising()
{
    if (mIsPublished) {
        if (const auto client = delegate())
            client->didFailAdvertisingWithError(errorWithCode(kNameInUseError));
        return;
    }
    if (!mSocket) {
        auto socket = std::make_unique<QFSocket>(mClock);
        socket->setDelegate(weak_from_this());
        if (!socket->acceptOnPort(0)) {
            if (const auto client = delegate())
                client->didFailAdvertisingWithError(errorWithCode(kSocketCreationError));
            return;
        }
        mSocket = std::move(socket);
    }
    if (mAdvertiser)
        return;
    const std::weak_ptr<QFDeviceAdvertiser> weak = weak_from_this();
    platform::PublicationHandlers handlers;
    handlers.published = [weak](const QString &name) {
        if (const auto self = weak.lock())
            self->published(name);
    };
    handlers.withdrawn = [weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->mIsPublished = false;
        if (const auto client = self->delegate())
            client->didStopAdvertising();
    };
    handlers.failed = [weak](const platform::Error &error) {
        if (const auto self = weak.lock())
            self->failed(error);
    };
    mAdvertiser = mDiscovery->publish(QFServiceName::build(mDevice->version(), mDevice->peerID()),
                                      mServiceType, mSocket->port(), std::move(handlers));
}

void QFDeviceAdvertiser::published(const QString &name)
{
    mIsPublished = true;
    // The name published may not be the one asked for: another device had it.
    mDevice->setNetService({ { name, mServiceType, QStringLiteral("local") }, QString(), mSocket ? mSocket->port() : quint16(0) });
    mDevice->setPeerID(QFServiceName::parse(name).peerId);
    if (const auto client = delegate())
        client->didSucceededAdvertisingDevice(mDevice);
}

void QFDeviceAdvertiser::failed(const platform::Error &error)
{
    qCWarning(lcPeerwick).noquote() << "the service cannot be published:" << error.localizedDescription();
    stopAdvertising();
    if (const auto client = delegate())
        client->didFailAdvertisingWithError(errorWithCode(advertiserCode(error)));
}

void QFDeviceAdvertiser::stopAdvertising()
{
    mIsPublished = false;
    mAdvertiser.reset();
    mSocket.reset();
    for (const std::shared_ptr<QFConnection> &reading : std::exchange(mReadingConnections, {}))
        reading->close();
    // Nobody may accept what was asked before.
    mPendingInvitation.reset();
    mRefusals.clear();
}

quint16 QFDeviceAdvertiser::port() const
{
    return mSocket ? mSocket->port() : 0;
}

void QFDeviceAdvertiser::socket(QFSocket *socket, qintptr newSocket)
{
    if (int(mReadingConnections.size()) >= kMaximumReadingConnections) {
        qCInfo(lcPeerwick) << "a connection is closed: it had not sent its context line when more came";
        mReadingConnections.front()->close();
        mReadingConnections.erase(mReadingConnections.begin());
    }
    if (mShouldAcceptInviteWhileConnected && mDeviceSession->isConnected())
        mDeviceSession->disconnect();
    const std::shared_ptr<QFConnection> connection = QFConnection::adopt(newSocket);
    mReadingConnections.push_back(connection);
    socket->readContextInfoFromSocket(connection, [weak = weak_from_this(), connection = std::weak_ptr(connection)](const platform::Result<QFSocket::ContextInfo> &info) {
        const auto self = weak.lock();
        const auto read = connection.lock();
        if (self && read)
            self->peerDetailsRead(read, info);
    });
}

void QFDeviceAdvertiser::peerDetailsRead(const std::shared_ptr<QFConnection> &connection, const platform::Result<QFSocket::ContextInfo> &info)
{
    // A connection closed for another, or by the end of advertising, is done with.
    if (std::erase(mReadingConnections, connection) == 0)
        return;
    if (!info || !info->complete) {
        qCInfo(lcPeerwick).noquote() << "a connection is closed:"
                                     << (info ? QStringLiteral("it ended before its context line") : info.error().localizedDescription());
        connection->close();
        return;
    }
    const QFContextLine line = QFContextLine::parse(info->line);
    Invitation invitation { std::make_shared<QFRemoteDevice>(line.peerId, line.version), connection };
    if (!QFCompatibility::acceptsInvitingPeer(line.version, line.peerId, mSupportedVersion) || refusesInvitationFrom(*invitation.device))
        turnAway(invitation);
    else
        invite(std::move(invitation));
}

bool QFDeviceAdvertiser::refusesInvitationFrom(const QFRemoteDevice &device) const
{
    if (mIgnoreInvite || mPendingInvitation)
        return true;
    return mDeviceSession->isConnected() && mDeviceSession->connectedClientName() != device.peerID();
}

void QFDeviceAdvertiser::turnAway(const Invitation &invitation)
{
    invitation.connection->close();
    invitation.device->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateDeclined);
    if (const auto client = delegate())
        client->didRecieveInviteFromIncompatibleDevice(invitation.device);
}

void QFDeviceAdvertiser::invite(Invitation invitation)
{
    const std::shared_ptr<QFRemoteDevice> device = invitation.device;
    mPendingInvitation = std::move(invitation);
    const auto client = delegate();
    if (mForceAccept) {
        acceptInvite();
        if (client)
            client->forcedInviteAcceptOnDevice(device);
    } else if (mShouldAutoAccept && mDeviceStore && mDeviceStore->containsDevice(*device)) {
        acceptInvite();
        mDeviceSession->setIsAutoConnected(true);
        if (client)
            client->didIntitiateAutoConnectWithDevice(device);
    } else {
        device->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateInvited);
        watchForHangUp(mPendingInvitation->connection);
        if (client)
            client->didRecieveInviteFromDevice(device);
    }
}

void QFDeviceAdvertiser::watchForHangUp(const std::shared_ptr<QFConnection> &connection)
{
    const auto left = [weak = weak_from_this(), key = std::weak_ptr(connection)] {
        platform::dispatchMain([weak, key] {
            const auto self = weak.lock();
            const auto ended = key.lock();
            if (self && ended)
                self->inviterLeft(ended);
        });
    };
    // The stream reads what the peer sends into its buffer, where nothing
    // takes it before the invitation is accepted; its end is all that counts.
    connection->post([connection = connection.get(), left] {
        platform::TcpStream *stream = connection->stream();
        if (!stream || stream->isClosed())
            left();
        else
            QObject::connect(stream, &platform::TcpStream::closed, connection->threadContext(), left);
    });
}

void QFDeviceAdvertiser::inviterLeft(const std::shared_ptr<QFConnection> &connection)
{
    if (!mPendingInvitation || mPendingInvitation->connection != connection)
        return;
    const Invitation invitation = std::exchange(mPendingInvitation, std::nullopt).value();
    qCInfo(lcPeerwick).noquote() << "the invitation of" << invitation.device->peerID() << "is withdrawn: its peer hung up";
    invitation.connection->close();
    invitation.device->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateDeclined);
    if (const auto client = delegate())
        client->didWithdrawInviteFromDevice(invitation.device);
}

void QFDeviceAdvertiser::acceptInvite()
{
    if (!mPendingInvitation)
        return;
    const Invitation invitation = std::exchange(mPendingInvitation, std::nullopt).value();
    // The same phone again: its new connection replaces the old one.
    if (mDeviceSession->isConnected())
        mDeviceSession->disconnect();
    mDeviceSession->setConnection(invitation.connection);
    mDeviceSession->setConnectedDevice(invitation.device);
    mDeviceSession->setIsAutoConnected(false);
    mDeviceSession->createPacketReceiverForPeer(invitation.device->peerID());
    mDeviceSession->createPacketSenderForDevice(invitation.device, false, true);
    mDeviceSession->sendAcceptInfo(true);
}

void QFDeviceAdvertiser::rejectInvite()
{
    if (!mPendingInvitation)
        return;
    const Invitation invitation = std::exchange(mPendingInvitation, std::nullopt).value();
    invitation.device->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateDeclined);
    qCInfo(lcPeerwick).noquote() << "the invitation of" << invitation.device->peerID() << "is rejected";
    auto refusal = std::make_shared<Refusal>();
    refusal->connection = invitation.connection;
    refusal->sender = std::make_unique<QFPacketSender>(invitation.connection, invitation.device->peerID());
    // Closed once the peer has the answer, or its connection ended.
    refusal->done = [weak = weak_from_this(), key = refusal.get()] {
        if (const auto self = weak.lock())
            std::erase_if(self->mRefusals, [key](const std::shared_ptr<Refusal> &kept) { return kept.get() == key; });
    };
    refusal->sender->setDelegate(refusal);
    refusal->sender->sendPacket(QFPacket(QFPacketTypeAcceptInfo, kConnectionRejected.toUtf8()), {}, refusal->done);
    mRefusals.push_back(std::move(refusal));
}
