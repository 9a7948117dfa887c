#pragma once

#include "Peerwick/QFDeviceSessionDelegate.h"
#include "Peerwick/QFPacketReciever.h"
#include "Peerwick/QFPacketSender.h"

#include "platform/foundation/Clock.h"

#include <memory>

class QFConnection;
class QFDeviceStore;
class QFSessionLink;
class QObject;

// The one connection between the local device and its peer: it keeps the
// connection, makes its packet sender and receiver, sends the context line
// and the invitation's answer, follows the peer's state, ends an unanswered
// invitation after its time-out, records the peers accepted in the store
// (only those: a peer invited or reached is not paired until "Accepted"),
// posts kDeviceSessionDidConnectDevice and kDeviceSessionDidDisconnectDevice,
// hands the transfer's events to its client and tells it when the local
// network comes and goes. An advertiser session serves a QFDeviceAdvertiser,
// which hands it the connections it accepted; a browser session serves a
// QFDeviceBrowser, for which it connects.
//
// Main thread; every event of the connection reaches it there. Events of a
// connection it no longer keeps are dropped.
class PEERWICK_EXPORT QFDeviceSession : public std::enable_shared_from_this<QFDeviceSession>
{
public:
    enum SessionType {
        QFDeviceSessionTypeAdvertiser = 0,
        QFDeviceSessionTypeBrowser = 1,
    };
    using Device = std::shared_ptr<QFRemoteDevice>;

    static std::shared_ptr<QFDeviceSession> make(std::shared_ptr<QFDevice> device, SessionType type,
                                                 platform::Clock &clock = platform::Clock::steady());
    ~QFDeviceSession();
    QFDeviceSession(const QFDeviceSession &) = delete;
    QFDeviceSession &operator=(const QFDeviceSession &) = delete;

    SessionType sessionType() const { return mSessionType; }
    const std::shared_ptr<QFDevice> &device() const { return mDevice; }
    void setDevice(std::shared_ptr<QFDevice> device) { mDevice = std::move(device); }
    void setDelegate(std::weak_ptr<QFDeviceSessionDelegate> delegate) { mDelegate = std::move(delegate); }
    void setDeviceStore(std::shared_ptr<QFDeviceStore> store) { mDeviceStore = std::move(store); }
    const std::shared_ptr<QFDeviceStore> &deviceStore() const { return mDeviceStore; }

    const Device &connectedDevice() const { return mConnectedDevice; }
    void setConnectedDevice(Device device) { mConnectedDevice = std::move(device); }
    const Device &recentlyInvitedDevice() const { return mRecentlyInvitedDevice; }
    void setRecentlyInvitedDevice(Device device) { mRecentlyInvitedDevice = std::move(device); }
    bool isAutoConnected() const { return mIsAutoConnected; }
    void setIsAutoConnected(bool autoConnected) { mIsAutoConnected = autoConnected; }
    double inviteTimeOut() const { return mInviteTimeOut; }
    void setInviteTimeOut(double seconds) { mInviteTimeOut = seconds; }

    bool isConnected() const;
    // The peer's id while connected; empty otherwise.
    QString connectedClientName() const;
    // Ends the connection; does not send the disconnect notice.
    void disconnect();

    // Browser sessions: connects to the device's resolved service and invites
    // it; false when the device has no service to connect to.
    bool inviteDevice(const Device &device, double timeOut);
    void sendContextInfo();
    // Advertiser sessions: answers the invitation; written runs once the
    // answer is on the connection.
    void sendAcceptInfo(bool accept, std::function<void()> written = {});
    void sendDisconnectInfo();

    // The connection an advertiser accepted, replacing any earlier one.
    void setConnection(std::shared_ptr<QFConnection> connection);
    void createPacketSenderForDevice(const std::shared_ptr<QFDevice> &device, bool shouldDropDelayedMessages,
                                     bool requiresNetworkMonitoring);
    void createPacketReceiverForPeer(const QString &peerID);

    void sendPacket(const QFPacket &packet, QFPacketSender::ProgressBlock progress = {});
    void sendFileAtPath(const QString &path, QFPacketSender::ProgressBlock progress = {});
    void sendURLAsset(const QString &path, QFPacketSender::ProgressBlock progress = {});
    void setFileDownloadPath(const QString &path);
    void setDownloadProgressBlock(QFPacketReciever::ProgressBlock progress);

    bool isReachableWiFi() const;
    QString description() const;

private:
    friend class QFSessionLink;

    QFDeviceSession(std::shared_ptr<QFDevice> device, SessionType type, platform::Clock &clock);
    void observeReachability();
    void inviteTimedOut();
    void stopTransfers();
    // The events of the connection it keeps.
    void streamEndOccured();
    void didRecievedAcceptInfo(bool accepted);
    std::shared_ptr<QFDeviceSessionDelegate> delegate() const { return mDelegate.lock(); }

    SessionType mSessionType;
    std::shared_ptr<QFDevice> mDevice;
    platform::Clock &mClock;
    std::weak_ptr<QFDeviceSessionDelegate> mDelegate;
    std::shared_ptr<QFDeviceStore> mDeviceStore;
    Device mConnectedDevice;
    Device mRecentlyInvitedDevice;
    bool mIsAutoConnected = false;
    double mInviteTimeOut = 0;
    bool mIsRecievedInviteAcceptInfo = false;
    std::shared_ptr<QFConnection> mConnection;
    std::shared_ptr<QFSessionLink> mLink;
    std::unique_ptr<QFPacketSender> mPacketSender;
    std::unique_ptr<QFPacketReciever> mPacketReciever;
    std::unique_ptr<QObject> mInviteTimer;
    std::unique_ptr<QObject> mContext;
};
