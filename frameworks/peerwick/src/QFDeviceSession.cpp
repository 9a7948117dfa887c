#include "Peerwick/QFDeviceSession.h"

#include "PeerwickLogging.h"
#include "QFSessionLink.h"

#include "Peerwick/QFConnection.h"
#include "Peerwick/QFContextLine.h"
#include "Peerwick/QFDeviceStore.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/network/NetworkReachability.h"

#include <QObject>
#include <cmath>

std::shared_ptr<QFDeviceSession> QFDeviceSession::make(std::shared_ptr<QFDevice> device, SessionType type, platform::Clock &clock)
{
    std::shared_ptr<QFDeviceSession> session(new QFDeviceSession(std::move(device), type, clock));
    session->observeReachability();
    return session;
}

QFDeviceSession::QFDeviceSession(std::shared_ptr<QFDevice> device, SessionType type, platform::Clock &clock)
    : mSessionType(type), mDevice(std::move(device)), mClock(clock), mContext(std::make_unique<QObject>())
{
}

QFDeviceSession::~QFDeviceSession()
{
    stopTransfers();
}

void QFDeviceSession::observeReachability()
{
    QObject::connect(&platform::NetworkReachability::shared(), &platform::NetworkReachability::reachabilityChanged, mContext.get(),
                     [weak = weak_from_this()](bool reachable) {
                         const std::shared_ptr<QFDeviceSession> session = weak.lock();
                         const auto delegate = session ? session->delegate() : nullptr;
                         if (delegate && reachable)
                             delegate->didConnectedWifi();
                         else if (delegate)
                             delegate->didLostWifi();
                     });
}

bool QFDeviceSession::isConnected() const
{
    const Device &peer = mSessionType == QFDeviceSessionTypeAdvertiser ? mConnectedDevice : mRecentlyInvitedDevice;
    return peer && peer->deviceState() == QFRemoteDevice::QFRemoteDeviceStateConnected;
}

QString QFDeviceSession::connectedClientName() const
{
    return isConnected() ? mConnectedDevice->peerID() : QString();
}

void QFDeviceSession::disconnect()
{
    const std::shared_ptr<QFDeviceSession> self = shared_from_this();
    const auto client = delegate();
    if (mSessionType == QFDeviceSessionTypeAdvertiser) {
        const Device peer = mConnectedDevice;
        stopTransfers();
        if (client && peer) {
            client->didDisconnectDevice(peer);
            platform::NotificationCenter::defaultCenter().post(kDeviceSessionDidDisconnectDevice, peer.get(),
                                                               { { kDeviceSessionDisconnectedDevice, QVariant::fromValue(peer) } });
        }
    } else {
        const Device peer = mRecentlyInvitedDevice;
        if (isConnected()) {
            if (client)
                client->didDisconnectDevice(peer);
            platform::NotificationCenter::defaultCenter().post(kDeviceSessionDidDisconnectDevice, this,
                                                               { { kDeviceSessionDisconnectedDevice, QVariant::fromValue(peer) } });
            peer->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateIdle);
        }
        stopTransfers();
        mInviteTimer.reset();
    }
    mConnectedDevice.reset();
    mRecentlyInvitedDevice.reset();
}

bool QFDeviceSession::inviteDevice(const Device &device, double timeOut)
{
    const platform::ResolvedService &service = device->netService();
    if (service.host.isEmpty() || service.port == 0)
        return false;
    setConnection(QFConnection::connectTo(service.host, service.port));
    mRecentlyInvitedDevice = device;
    mIsRecievedInviteAcceptInfo = false;
    mInviteTimeOut = timeOut;
    mInviteTimer = std::make_unique<QObject>();
    mClock.after(std::chrono::milliseconds(qint64(std::llround(timeOut * 1000))), mInviteTimer.get(),
                 [this] { inviteTimedOut(); });
    createPacketReceiverForPeer(device->peerID());
    createPacketSenderForDevice(device, false, true);
    sendContextInfo();
    return true;
}

void QFDeviceSession::inviteTimedOut()
{
    const std::shared_ptr<QFDeviceSession> self = shared_from_this();
    // The timer goes after this call, not within it.
    mInviteTimer.release()->deleteLater();
    if (mIsRecievedInviteAcceptInfo)
        return;
    if (const auto client = delegate())
        client->didTimedOutInviteRequestForRemoteDevice(mRecentlyInvitedDevice);
    disconnect();
}

void QFDeviceSession::sendContextInfo()
{
    if (!mPacketSender)
        return;
    mPacketSender->sendPacket(QFPacket(QFPacketTypeContextInfo, QFContextLine::build(mDevice->version(), mDevice->peerID())));
    if (mRecentlyInvitedDevice)
        mRecentlyInvitedDevice->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateInvited);
}

void QFDeviceSession::sendAcceptInfo(bool accept, std::function<void()> written)
{
    if (!mPacketSender)
        return;
    mPacketSender->sendPacket(QFPacket(QFPacketTypeAcceptInfo, (accept ? kConnectionAccepted : kConnectionRejected).toUtf8()), {},
                              std::move(written));
    if (!accept || !mConnectedDevice)
        return;
    mConnectedDevice->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateConnected);
    if (mDeviceStore)
        mDeviceStore->addDevice(mConnectedDevice);
    if (const auto client = delegate())
        client->didConnectDevice(mConnectedDevice);
    platform::NotificationCenter::defaultCenter().post(kDeviceSessionDidConnectDevice, mConnectedDevice.get(),
                                                       { { kDeviceSessionConnectedDevice, QVariant::fromValue(mConnectedDevice) } });
}

void QFDeviceSession::sendDisconnectInfo()
{
    if (mPacketSender)
        mPacketSender->sendPacket(QFPacket(QFPacketTypeDisconnectInfo, kConnectionDisconnect.toUtf8()));
}

void QFDeviceSession::setConnection(std::shared_ptr<QFConnection> connection)
{
    stopTransfers();
    mConnection = std::move(connection);
    mLink = std::make_shared<QFSessionLink>(*this);
}

void QFDeviceSession::createPacketSenderForDevice(const std::shared_ptr<QFDevice> &device, bool shouldDropDelayedMessages,
                                                  bool requiresNetworkMonitoring)
{
    if (!mConnection)
        return;
    mPacketSender = std::make_unique<QFPacketSender>(mConnection, device->peerID());
    if (shouldDropDelayedMessages)
        mPacketSender->setShouldDropDelayedMessages(true);
    if (requiresNetworkMonitoring)
        mPacketSender->setShouldMonitorNetwork(true);
    if (shouldDropDelayedMessages || requiresNetworkMonitoring)
        mPacketSender->setDelegate(mLink);
}

void QFDeviceSession::createPacketReceiverForPeer(const QString &peerID)
{
    if (!mConnection)
        return;
    mPacketReciever = std::make_unique<QFPacketReciever>(mConnection, peerID);
    mPacketReciever->setDelegate(mLink);
    mPacketReciever->startRecievingData();
}

void QFDeviceSession::sendPacket(const QFPacket &packet, QFPacketSender::ProgressBlock progress)
{
    if (mPacketSender)
        mPacketSender->sendPacket(packet, std::move(progress));
}

void QFDeviceSession::sendFileAtPath(const QString &path, QFPacketSender::ProgressBlock progress)
{
    if (mPacketSender)
        mPacketSender->sendFileAtPath(path, std::move(progress));
}

void QFDeviceSession::sendURLAsset(const QString &path, QFPacketSender::ProgressBlock progress)
{
    if (mPacketSender)
        mPacketSender->sendURLAsset(path, std::move(progress));
}

void QFDeviceSession::setFileDownloadPath(const QString &path)
{
    if (mPacketReciever)
        mPacketReciever->setFileDownloadPath(path);
}

void QFDeviceSession::setDownloadProgressBlock(QFPacketReciever::ProgressBlock progress)
{
    if (mPacketReciever)
        mPacketReciever->setDownloadProgressBlock(std::move(progress));
}

bool QFDeviceSession::isReachableWiFi() const
{
    return platform::NetworkReachability::shared().isReachable();
}

QString QFDeviceSession::description() const
{
    return QStringLiteral("<device session %1 of %2>").arg(quintptr(this), 0, 16).arg(mDevice ? mDevice->peerID() : QString());
}

void QFDeviceSession::stopTransfers()
{
    mPacketSender.reset();
    mPacketReciever.reset();
    mLink.reset();
    if (mConnection)
        mConnection->close();
    mConnection.reset();
}

void QFDeviceSession::streamEndOccured()
{
    // A pending invitation ends by its time-out or by the client's answer.
    if (isConnected())
        disconnect();
}

// Only the side that invited hears an answer; one sent to an advertiser is dropped.
void QFDeviceSession::didRecievedAcceptInfo(bool accepted)
{
    const std::shared_ptr<QFDeviceSession> self = shared_from_this();
    if (mSessionType != QFDeviceSessionTypeBrowser || !mRecentlyInvitedDevice || mIsRecievedInviteAcceptInfo) {
        qCInfo(lcPeerwick) << "an answer to no invitation of this side is dropped";
        return;
    }
    mIsRecievedInviteAcceptInfo = true;
    const auto client = delegate();
    if (!accepted) {
        mRecentlyInvitedDevice->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateDeclined);
        if (client)
            client->didDeclineInviteForDevice(mRecentlyInvitedDevice);
        disconnect();
        return;
    }
    mRecentlyInvitedDevice->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateConnected);
    if (client)
        client->didAcceptInviteForDevice(mRecentlyInvitedDevice);
    if (mDeviceStore)
        mDeviceStore->addDevice(mRecentlyInvitedDevice);
    mConnectedDevice = mRecentlyInvitedDevice;
}
