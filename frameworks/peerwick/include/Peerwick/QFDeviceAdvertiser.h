#pragma once

#include "Peerwick/QFDeviceAdvertiserDelegate.h"
#include "Peerwick/QFSocket.h"

#include "platform/foundation/Clock.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QFConnection;
class QFDeviceSession;
class QFDeviceStore;
class QFPacketSender;

namespace platform {
class ServiceDiscovery;
class ServiceDiscoveryHandle;
} // namespace platform

// Makes the local device visible on the local network and takes the
// invitations of its peers: it publishes the service "<version>-sup-<peer
// id>" of its type on the port of its listening socket, reads the context
// line of every connecting peer, decides whether the peer is compatible, and
// then accepts at once, asks its client, or turns the peer away. An accepted
// connection goes to its device session.
//
// The context lines of up to kMaximumReadingConnections new connections are
// read at once, each within its own time, so that a peer that connects and
// says nothing holds none of the others up; when one more arrives, the
// oldest still being read is closed for it.
//
// An invitation waits aside, unread, until it is answered: nothing a peer
// sends reaches the session before it is accepted. An inviter that hangs up
// meanwhile withdraws it (the client is told). While one waits, or while
// a peer is connected, further invitations are turned away; only the
// connected peer's own id is asked again (a phone that reconnects), and the
// connected phone stays until the new invitation is accepted. Acceptance
// without asking (forced, or of a paired peer) happens only when the client
// switches it on. Main thread.
class PEERWICK_EXPORT QFDeviceAdvertiser : public QFSocketDelegate, public std::enable_shared_from_this<QFDeviceAdvertiser>
{
public:
    enum ErrorCode : qint64 {
        kInvalidArgumentError = 1001,
        kNameInUseError = 1002,
        kCancelledError = 1003,
        kUnknownError = 1004,
        kSocketCreationError = 1005,
    };
    static constexpr int kMaximumReadingConnections = 8;

    // The service is published or browsed for through discovery.
    static std::shared_ptr<QFDeviceAdvertiser> make(std::shared_ptr<QFDevice> device, QString serviceName,
                                                    std::shared_ptr<QFDeviceSession> deviceSession,
                                                    std::shared_ptr<platform::ServiceDiscovery> discovery,
                                                    platform::Clock &clock = platform::Clock::steady());
    ~QFDeviceAdvertiser() override;

    void setDelegate(std::weak_ptr<QFDeviceAdvertiserDelegate> delegate) { mDelegate = std::move(delegate); }
    void setDeviceStore(std::shared_ptr<QFDeviceStore> store) { mDeviceStore = std::move(store); }
    void setSupportedVersion(const QString &version) { mSupportedVersion = version; }
    void setShouldAutoAccept(bool autoAccept) { mShouldAutoAccept = autoAccept; }
    void setShouldAcceptInviteWhileConnected(bool accept) { mShouldAcceptInviteWhileConnected = accept; }

    void startAdvertising();
    void stopAdvertising();
    bool isPublished() const { return mIsPublished; }
    // The socket's port while advertising.
    quint16 port() const;

    void acceptInvite();
    void rejectInvite();
    void ignoreInvites() { mIgnoreInvite = true; }
    void listenInvites() { mIgnoreInvite = false; }
    void forceAutoAccept() { mForceAccept = true; }

    const std::shared_ptr<QFDevice> &advertisedDevice() const { return mDevice; }

    // The error of that code, with its text under "message".
    static platform::Error errorWithCode(qint64 code);

private:
    struct Invitation
    {
        std::shared_ptr<QFRemoteDevice> device;
        std::shared_ptr<QFConnection> connection;
    };
    struct Refusal;

    QFDeviceAdvertiser(std::shared_ptr<QFDevice> device, QString serviceName, std::shared_ptr<QFDeviceSession> session,
                       std::shared_ptr<platform::ServiceDiscovery> discovery,
                       platform::Clock &clock);
    void socket(QFSocket *socket, qintptr newSocket) override;
    void peerDetailsRead(const std::shared_ptr<QFConnection> &connection, const platform::Result<QFSocket::ContextInfo> &info);
    void invite(Invitation invitation);
    // Withdraws the waiting invitation once its connection ends.
    void watchForHangUp(const std::shared_ptr<QFConnection> &connection);
    void inviterLeft(const std::shared_ptr<QFConnection> &connection);
    bool refusesInvitationFrom(const QFRemoteDevice &device) const;
    void turnAway(const Invitation &invitation);
    void published(const QString &name);
    void failed(const platform::Error &error);
    std::shared_ptr<QFDeviceAdvertiserDelegate> delegate() const { return mDelegate.lock(); }

    std::shared_ptr<QFDevice> mDevice;
    QString mServiceType;
    std::shared_ptr<QFDeviceSession> mDeviceSession;
    platform::Clock &mClock;
    // Before the handles it gave, which go first.
    std::shared_ptr<platform::ServiceDiscovery> mDiscovery;
    std::weak_ptr<QFDeviceAdvertiserDelegate> mDelegate;
    std::shared_ptr<QFDeviceStore> mDeviceStore;
    QString mSupportedVersion;
    bool mShouldAutoAccept = false;
    bool mShouldAcceptInviteWhileConnected = false;
    bool mIgnoreInvite = false;
    bool mForceAccept = false;
    bool mIsPublished = false;
    std::unique_ptr<QFSocket> mSocket;
    // The connections whose context lines are being read, oldest first.
    std::vector<std::shared_ptr<QFConnection>> mReadingConnections;
    std::unique_ptr<platform::ServiceDiscoveryHandle> mAdvertiser;
    std::optional<Invitation> mPendingInvitation;
    // Rejected peers, until the answer is on their connection.
    std::vector<std::shared_ptr<Refusal>> mRefusals;
};
