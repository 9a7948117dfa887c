/*
 * Records delegate calls as short strings so that pairing tests can wait for them and compare
 * them. Each recorder implements one delegate interface and inherits EventLog, which holds the
 * strings in the order of the calls. A test sets a recorder as delegate, starts an action and then
 * calls waitFor, which runs the event loop until the string turns up. The strings are what tests
 * match on, so changing one here means changing the tests that wait for it.
 */
#pragma once

#include "Peerwick/QFDeviceAdvertiserDelegate.h"
#include "Peerwick/QFDeviceBrowserDelegate.h"
#include "Peerwick/QFDeviceSessionDelegate.h"

#include "testsupport/EventLoopWait.h"

#include <QStringList>

namespace peerwicktest {

// The events of an advertiser, a session or a browser, as "what peer".
class EventLog
{
public:
    // Searches the whole log, so an event recorded earlier ends the wait at once. To wait for a
    // repeat, such as a second "published Studio", clear the events first. The result is false if
    // the event did not come.
    bool waitFor(const QString &event)
    {
        return testsupport::processEventsUntil([&] { return events.contains(event); });
    }
    // With a device the entry is the word, a space and the peer id, as in "published Studio";
    // without one it is the word alone, as in "stopped".
    void add(const QString &what, const std::shared_ptr<QFDevice> &device = nullptr)
    {
        events << (device ? what + u' ' + device->peerID() : what);
    }

    // Public so that tests can clear it between steps or print it when a wait fails.
    QStringList events;
};

class AdvertiserEvents : public QFDeviceAdvertiserDelegate, public EventLog
{
public:
    void didRecieveInviteFromDevice(const Device &device) override { add(QStringLiteral("invite"), device); }
    void didRecieveInviteFromIncompatibleDevice(const Device &device) override { add(QStringLiteral("turned away"), device); }
    // Only the error code is kept, so code 5 is logged as "failed 5" and the message is lost.
    void didFailAdvertisingWithError(const platform::Error &error) override { add(QStringLiteral("failed %1").arg(error.code())); }
    // The peer id logged is that of the device passed in, so a name changed on a collision shows
    // here.
    void didSucceededAdvertisingDevice(const std::shared_ptr<QFDevice> &device) override { add(QStringLiteral("published"), device); }
    void didIntitiateAutoConnectWithDevice(const Device &device) override { add(QStringLiteral("auto"), device); }
    void forcedInviteAcceptOnDevice(const Device &device) override { add(QStringLiteral("forced"), device); }
    void didStopAdvertising() override { add(QStringLiteral("stopped")); }
    void didWithdrawInviteFromDevice(const Device &device) override { add(QStringLiteral("withdrawn"), device); }
};

class SessionEvents : public QFDeviceSessionDelegate, public EventLog
{
public:
    void didConnectDevice(const Device &device) override { add(QStringLiteral("connected"), device); }
    void didAcceptInviteForDevice(const Device &device) override { add(QStringLiteral("accepted"), device); }
    void didDeclineInviteForDevice(const Device &device) override { add(QStringLiteral("declined"), device); }
    void didTimedOutInviteRequestForRemoteDevice(const Device &device) override { add(QStringLiteral("timed out"), device); }
    void didDisconnectDevice(const Device &device) override { add(QStringLiteral("disconnected"), device); }
    void didReceivePacket(const QFPacket &packet) override
    {
        // The payload is logged as UTF-8 text: a packet carrying "hello" becomes "packet hello".
        // Its type is not recorded.
        add(QStringLiteral("packet ") + QString::fromUtf8(packet.packetInformation()));
    }
};

class BrowserEvents : public QFDeviceBrowserDelegate, public EventLog
{
public:
    void didStartBrowsing() override { add(QStringLiteral("browsing")); }
    void didDiscoverDevice(const Device &device) override
    {
        add(QStringLiteral("found"), device);
        found = device;
    }
    void didLoseDevice(const Device &device) override { add(QStringLiteral("lost"), device); }
    void didCompleteBrowsing() override { add(QStringLiteral("first pass")); }
    void discoveryDidFailWithError(const platform::Error &error) override { add(QStringLiteral("failed %1").arg(error.code())); }
    void didInviteOnDevice(const Device &device) override { add(QStringLiteral("invited"), device); }
    void didAutoInviteOnDevice(const Device &device) override { add(QStringLiteral("auto invited"), device); }
    void didAutoInviteOnRequestedDevice() override { add(QStringLiteral("auto invited requested")); }
    void didCancelInviteForDevice(const Device &device) override { add(QStringLiteral("cancelled"), device); }

    // The device discovered last, for tests that go on to use it. Losing a device does not reset
    // it, and it is overwritten by the next discovery.
    Device found;
};

} // namespace peerwicktest
