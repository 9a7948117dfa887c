#pragma once

#include "Peerwick/QFDeviceBrowserDelegate.h"

#include "platform/foundation/Clock.h"
#include "platform/network/ServiceDiscovery.h"

#include <QHash>
#include <QList>
#include <limits>
#include <memory>

class QFDeviceSession;
class QFDeviceStore;
class QObject;

// The browsing side of the pairing protocol: it searches the local network
// for the advertising devices of one service type, resolves them (within
// kResolveTimeoutMs), keeps the nearby devices, at most one per peer id in
// the order of their latest resolution, decides which are compatible, and
// invites one through its browser-type session, which connects and sends
// the context line. It can also invite by itself: a peer id the client asked
// for, or the first paired device that is nearby. Main thread; it keeps its
// delegate.
class PEERWICK_EXPORT QFDeviceBrowser : public std::enable_shared_from_this<QFDeviceBrowser>
{
public:
    using Device = std::shared_ptr<QFRemoteDevice>;

    enum InviteResult : quint32 {
        kInviteSent = 1,   // invited now, or already invited or connected
        kIncompatible = 2, // not compatible
    };
    enum ErrorCode : qint64 {
        kInvalidArgumentError = 2000,
        kSearchInProgressError = 2001,
        kCancelledError = 2002,
        kTimedOutError = 2003,
        kUnknownError = 2004,
    };
    static constexpr qsizetype kNotFound = std::numeric_limits<qint64>::max();
    static constexpr int kResolveTimeoutMs = 5000;
    static constexpr int kFirstAutomaticPassMs = 2000;
    static constexpr int kAutomaticInviteDelayMs = 200;

    // The service is published or browsed for through discovery.
    static std::shared_ptr<QFDeviceBrowser> make(std::shared_ptr<QFDevice> device, QString serviceName,
                                                 std::shared_ptr<QFDeviceSession> deviceSession,
                                                 std::shared_ptr<platform::ServiceDiscovery> discovery,
                                                 platform::Clock &clock = platform::Clock::steady());
    ~QFDeviceBrowser();

    // Held weakly, as every delegate of the pairing classes: a delegate that
    // owns its browser is let go with it.
    void setDelegate(std::weak_ptr<QFDeviceBrowserDelegate> delegate) { mDelegate = std::move(delegate); }
    void setDeviceStore(std::shared_ptr<QFDeviceStore> store) { mDeviceStore = std::move(store); }
    void setDeviceSession(std::shared_ptr<QFDeviceSession> session) { mDeviceSession = std::move(session); }
    void setSupportedVersion(const QString &version) { mSupportedVersion = version; }
    void setShouldAutoInvite(bool autoInvite) { mShouldAutoInvite = autoInvite; }
    void setInviteTimeOut(double seconds) { mInviteTimeOut = seconds; }

    void startBrowsing();
    void stopBrowsing();

    const QList<Device> &nearbyDevices() const { return mNearbyDeviceList; }
    bool hasNearbyDevices() const { return !mNearbyDeviceList.isEmpty(); }
    qsizetype indexForDevice(const QFDevice &device) const;
    bool isCompatiblePeer(const QFRemoteDevice &device) const;

    InviteResult inviteDevice(const Device &device, double timeOut);
    void cancelInvite();
    void autoInviteDevice(const QString &peerID) { mAutoInviteDevice = peerID; }
    void startForceAutoInvite();

    // The error of that code, with its text under "message".
    static platform::Error errorWithCode(qint64 code);

private:
    QFDeviceBrowser(std::shared_ptr<QFDevice> device, QString serviceName, std::shared_ptr<QFDeviceSession> session,
                    std::shared_ptr<platform::ServiceDiscovery> discovery,
                    platform::Clock &clock);
    void found(const platform::DiscoveredService &service);
    void resolved(const QString &name, const platform::Result<platform::ResolvedService> &service);
    void lost(const platform::DiscoveredService &service);
    void fail(const platform::Error &error);
    void automaticPass();
    void invitePairedNearbyDevice();
    void invite(const Device &device);
    bool isInvitedOrConnected(const QFDevice &device) const;
    void removeListed(const QString &peerID);

    std::shared_ptr<QFDevice> mDevice;
    QString mServiceType;
    std::shared_ptr<QFDeviceSession> mDeviceSession;
    platform::Clock &mClock;
    // Before the handles it gave, which go first.
    std::shared_ptr<platform::ServiceDiscovery> mDiscovery;
    std::weak_ptr<QFDeviceBrowserDelegate> mDelegate;
    std::shared_ptr<QFDeviceStore> mDeviceStore;
    QString mSupportedVersion;
    bool mShouldAutoInvite = false;
    bool mIsDiscoveredOnce = false;
    double mInviteTimeOut;
    QString mAutoInviteDevice;
    std::unique_ptr<platform::ServiceDiscoveryHandle> mBrowser;
    QHash<QString, std::shared_ptr<platform::ServiceDiscoveryHandle>> mNetServices;
    QList<Device> mNearbyDeviceList;
    std::unique_ptr<QObject> mBrowseTimer;
    std::unique_ptr<QObject> mDelayedInvite;
};
