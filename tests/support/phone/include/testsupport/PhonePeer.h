#pragma once

#include "Peerwick/QFDeviceBrowserDelegate.h"
#include "Peerwick/QFDeviceSessionDelegate.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace platform {
class ServiceDiscovery;
}

class QFDeviceBrowser;
class QFDeviceSession;
class QFDeviceStore;

namespace testsupport {

// The phone application as the computer meets it: the browsing side of the
// pairing protocol, through Peerwick's browser and a browser session. It
// finds the computers that publish "_kelvano._tcp", invites one, and sends
// image records (keyed archives holding "Image") and files. What it hears
// is kept as events: "found <peer>", "accepted <peer>", "declined <peer>",
// "timed out <peer>", "disconnected <peer>". Main thread.
class PhonePeer : public QFDeviceBrowserDelegate, public QFDeviceSessionDelegate, public std::enable_shared_from_this<PhonePeer>
{
public:
    using Device = std::shared_ptr<QFRemoteDevice>;

    static std::shared_ptr<PhonePeer> make(const QString &peerID = QStringLiteral("Test Phone"),
                                           const QString &version = QStringLiteral("1.5"));
    ~PhonePeer() override;

    // Looks for the computer through discovery.
    void browse(std::shared_ptr<platform::ServiceDiscovery> discovery);
    // Invites the computer found last; false before one was found.
    bool invite();
    void sendImageRecord(const QByteArray &picture);
    void sendFile(const QString &path);
    // Sends the disconnect notice, then ends the connection.
    void disconnect();
    bool isConnected() const;

    const QStringList &events() const { return mEvents; }
    // Hears every event as it comes.
    void setEventHandler(std::function<void(const QString &event)> handler) { mEventHandler = std::move(handler); }
    bool waitFor(const QString &event, int timeoutMs = 30000);
    // The peer id of the computer found last; empty before one was found.
    QString foundComputer() const;

private:
    PhonePeer(const QString &peerID, const QString &version);

    void didDiscoverDevice(const Device &device) override;
    void didLoseDevice(const Device &device) override;
    void discoveryDidFailWithError(const platform::Error &error) override;
    void didAcceptInviteForDevice(const Device &device) override;
    void didDeclineInviteForDevice(const Device &device) override;
    void didTimedOutInviteRequestForRemoteDevice(const Device &device) override;
    void didDisconnectDevice(const Device &device) override;
    void didFinishedSendingFile() override;
    void didFinishedSendingPacket() override;
    void record(const QString &event);

    std::shared_ptr<QFDeviceSession> mSession;
    std::shared_ptr<QFDeviceBrowser> mBrowser;
    std::shared_ptr<QFDeviceStore> mStore;
    Device mFound;
    QStringList mEvents;
    std::function<void(const QString &)> mEventHandler;
};

} // namespace testsupport
