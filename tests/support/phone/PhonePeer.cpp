/*
 * Plays the phone's part of a pairing in a test: a browser finds and invites computers, a session
 * carries the packets and files, and both answer through the delegate callbacks. Each callback
 * turns its report into one line of text for record(), which feeds waitFor() and the event
 * handler. A test calls browse() first, waits for a "found" event, calls invite(), and sends once
 * "accepted" has come.
 */
#include "testsupport/PhonePeer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/KeyedArchiveFixture.h"

#include "Peerwick/QFDeviceBrowser.h"
#include "Peerwick/QFDeviceSession.h"
#include "Peerwick/QFDeviceStore.h"

#include <QVariantMap>

namespace testsupport {

std::shared_ptr<PhonePeer> PhonePeer::make(const QString &peerID, const QString &version)
{
    std::shared_ptr<PhonePeer> phone(new PhonePeer(peerID, version));
    // Done here and not in the constructor: the delegate is handed over as a shared_ptr to the
    // phone, and none exists until construction is over.
    phone->mSession->setDelegate(std::static_pointer_cast<QFDeviceSessionDelegate>(phone));
    return phone;
}

PhonePeer::PhonePeer(const QString &peerID, const QString &version)
    : mSession(QFDeviceSession::make(std::make_shared<QFDevice>(peerID, version), QFDeviceSession::QFDeviceSessionTypeBrowser)),
      mStore(std::make_shared<QFDeviceStore>(QStringLiteral("com.example.phone")))
{
    mSession->setDeviceStore(mStore);
}

PhonePeer::~PhonePeer()
{
    // mBrowser is null when browse() was never called. The delegates go first, so that stopping
    // and disconnecting report nothing to an object being destroyed.
    if (mBrowser) {
        mBrowser->setDelegate({});
        mBrowser->stopBrowsing();
    }
    mSession->setDelegate({});
    mSession->disconnect();
}

void PhonePeer::browse(std::shared_ptr<platform::ServiceDiscovery> discovery)
{
    mBrowser = QFDeviceBrowser::make(mSession->device(), QStringLiteral("_kelvano._tcp"), mSession, std::move(discovery));
    mBrowser->setDeviceStore(mStore);
    mBrowser->setDelegate(std::static_pointer_cast<QFDeviceBrowserDelegate>(shared_from_this()));
    mBrowser->startBrowsing();
}

bool PhonePeer::invite()
{
    // mFound is set only by a report of the browser, so mBrowser exists whenever it is used here.
    // True means that the invitation was sent, not that it was accepted.
    return mFound && mBrowser->inviteDevice(mFound, 60.0) == QFDeviceBrowser::kInviteSent;
}

void PhonePeer::sendImageRecord(const QByteArray &picture)
{
    mSession->sendPacket(QFPacket(0, keyedArchive(QVariantMap { { QStringLiteral("Image"), picture } })));
}

void PhonePeer::sendFile(const QString &path)
{
    mSession->sendFileAtPath(path);
}

void PhonePeer::disconnect()
{
    mSession->sendDisconnectInfo();
}

bool PhonePeer::isConnected() const
{
    return mSession->isConnected();
}

bool PhonePeer::waitFor(const QString &event, int timeoutMs)
{
    // Searches all events so far, so one that came before the call ends the wait at once.
    return processEventsUntil([&] { return mEvents.contains(event); }, std::chrono::milliseconds(timeoutMs));
}

QString PhonePeer::foundComputer() const
{
    return mFound ? mFound->peerID() : QString();
}

void PhonePeer::didDiscoverDevice(const Device &device)
{
    mFound = device;
    record(QStringLiteral("found ") + device->peerID());
}

void PhonePeer::didLoseDevice(const Device &device)
{
    record(QStringLiteral("lost ") + device->peerID());
}

void PhonePeer::discoveryDidFailWithError(const platform::Error &error)
{
    record(QStringLiteral("failed %1").arg(error.code()));
}

void PhonePeer::didAcceptInviteForDevice(const Device &device)
{
    record(QStringLiteral("accepted ") + device->peerID());
}

void PhonePeer::didDeclineInviteForDevice(const Device &device)
{
    record(QStringLiteral("declined ") + device->peerID());
}

void PhonePeer::didTimedOutInviteRequestForRemoteDevice(const Device &device)
{
    record(QStringLiteral("timed out ") + device->peerID());
}

void PhonePeer::didDisconnectDevice(const Device &device)
{
    record(QStringLiteral("disconnected ") + device->peerID());
}

void PhonePeer::didFinishedSendingFile()
{
    record(QStringLiteral("file sent"));
}

void PhonePeer::didFinishedSendingPacket()
{
    record(QStringLiteral("packet sent"));
}

void PhonePeer::record(const QString &event)
{
    // Stored before the handler runs, so a handler that looks at events() finds the new one there.
    mEvents << event;
    if (mEventHandler)
        mEventHandler(event);
}

} // namespace testsupport
