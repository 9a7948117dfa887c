// The advertiser, the browser and their sessions, paired over real loopback
// connections, found through the loopback service directory.

#include "PairingRecorders.h"
#include "PeerwickTestSupport.h"

#include "Peerwick/QFContextLine.h"
#include "Peerwick/QFDeviceAdvertiser.h"
#include "Peerwick/QFDeviceBrowser.h"
#include "Peerwick/QFDeviceSession.h"
#include "Peerwick/QFDeviceStore.h"
#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/network/LoopbackServiceDirectory.h"
#include "platform/network/NullServiceDiscovery.h"

#include "testsupport/ManualClock.h"

#include <QTemporaryDir>

using namespace peerwicktest;

namespace {

// Advertisers and browsers have to be made with the same type to find each other.
const QString kType = QStringLiteral("_kelvano._tcp");

// An advertising computer and a browsing phone, each with its session and
// its own store.
class Pairing : public ::testing::Test
{
protected:
    // Each side's store is shared by its session and its advertiser or browser, so a pairing
    // recorded by one is seen by the other. Nothing is started here; tests can still change
    // settings before they publish.
    void SetUp() override
    {
        computerSession->setDelegate(computerEvents);
        computerSession->setDeviceStore(computerStore);
        advertiser->setDelegate(advertiserEvents);
        advertiser->setDeviceStore(computerStore);
        phoneSession->setDelegate(phoneEvents);
        phoneSession->setDeviceStore(phoneStore);
        browser->setDelegate(browserEvents);
        browser->setDeviceStore(phoneStore);
    }

    // Runs after a failed ASSERT as well, so these calls also meet objects that were never started
    // or connected. The phone's side goes first, then the computer's.
    void TearDown() override
    {
        browser->stopBrowsing();
        phoneSession->disconnect();
        advertiser->stopAdvertising();
        computerSession->disconnect();
    }

    // The computer published and the phone's browser listing it.
    void publishAndFind()
    {
        advertiser->startAdvertising();
        // Browsing starts only once the service is known to be published, so a later failure to
        // find it points at the browser's side.
        ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("published Studio")));
        browser->startBrowsing();
        ASSERT_TRUE(browserEvents->waitFor(QStringLiteral("found Studio")));
    }

    // Leaves the test with the invitation sent and the computer's question open, neither accepted
    // nor rejected. The 60.0 is in seconds.
    void inviteAndWaitForTheQuestion()
    {
        publishAndFind();
        ASSERT_EQ(browser->inviteDevice(browserEvents->found, 60.0), QFDeviceBrowser::kInviteSent);
        ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite Phone")));
    }

    // Members are built in this order and destroyed in reverse: the directory's folder has to
    // exist before the discovery takes its path, and devices, stores and sessions before the
    // advertiser and the browser that use them.
    QTemporaryDir mServices;
    std::shared_ptr<platform::ServiceDiscovery> discovery = std::make_shared<platform::LoopbackServiceDirectory>(mServices.path());
    // Only the phone's session is given this clock, so advancing it moves the phone's invitation
    // timeout and leaves the computer's side alone.
    testsupport::ManualClock phoneClock;
    std::shared_ptr<QFDevice> computer = std::make_shared<QFDevice>(QStringLiteral("Studio"), QStringLiteral("1.0"));
    std::shared_ptr<QFDevice> phone = std::make_shared<QFDevice>(QStringLiteral("Phone"), QStringLiteral("1.5"));
    std::shared_ptr<QFDeviceStore> computerStore = std::make_shared<QFDeviceStore>(QStringLiteral("computer"));
    std::shared_ptr<QFDeviceStore> phoneStore = std::make_shared<QFDeviceStore>(QStringLiteral("phone"));
    std::shared_ptr<QFDeviceSession> computerSession = QFDeviceSession::make(computer, QFDeviceSession::QFDeviceSessionTypeAdvertiser);
    std::shared_ptr<QFDeviceSession> phoneSession = QFDeviceSession::make(phone, QFDeviceSession::QFDeviceSessionTypeBrowser, phoneClock);
    std::shared_ptr<QFDeviceAdvertiser> advertiser = QFDeviceAdvertiser::make(computer, kType, computerSession, discovery);
    std::shared_ptr<QFDeviceBrowser> browser = QFDeviceBrowser::make(phone, kType, phoneSession, discovery);
    std::shared_ptr<AdvertiserEvents> advertiserEvents = std::make_shared<AdvertiserEvents>();
    std::shared_ptr<SessionEvents> computerEvents = std::make_shared<SessionEvents>();
    std::shared_ptr<SessionEvents> phoneEvents = std::make_shared<SessionEvents>();
    std::shared_ptr<BrowserEvents> browserEvents = std::make_shared<BrowserEvents>();
};

} // namespace

TEST_F(Pairing, AnAcceptedPhonePairsAndTalksUntilItDisconnects)
{
    // Both sessions live in this process and post to the same default center, so this one list
    // collects the notifications of the computer and of the phone.
    QStringList notifications;
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // The second placeholder turns the comparison into 1 or 0, telling whether the notification's
    // sender is the very device object it carries.
    const platform::ObserverToken connected = center.addObserver(kDeviceSessionDidConnectDevice, [&](const platform::Notification &n) {
        const auto device = n.userInfo.value(kDeviceSessionConnectedDevice).value<std::shared_ptr<QFRemoteDevice>>();
        notifications << QStringLiteral("connected %1 %2").arg(device->peerID()).arg(n.sender == device.get());
    });
    const platform::ObserverToken disconnected = center.addObserver(kDeviceSessionDidDisconnectDevice, [&](const platform::Notification &n) {
        const auto device = n.userInfo.value(kDeviceSessionDisconnectedDevice).value<std::shared_ptr<QFRemoteDevice>>();
        notifications << QStringLiteral("disconnected %1 %2").arg(device->peerID()).arg(n.sender == device.get());
    });

    inviteAndWaitForTheQuestion();
    // The browser has to list the port the advertiser really listens on, or the invitation would
    // go elsewhere.
    EXPECT_EQ(browserEvents->found->port(), advertiser->port());
    EXPECT_EQ(computerSession->connectedClientName(), QString()) << "nobody is connected while the question is open";
    EXPECT_TRUE(phoneStore->devices().isEmpty()) << "a device invited is not paired";
    advertiser->acceptInvite();
    // The phone hears of the acceptance after the computer has recorded its side, so the checks
    // that follow need no waits of their own.
    ASSERT_TRUE(phoneEvents->waitFor(QStringLiteral("accepted Studio")));
    EXPECT_EQ(computerEvents->events, QStringList { QStringLiteral("connected Phone") });
    EXPECT_EQ(computerStore->devices(), QStringList { QStringLiteral("Phone") });
    EXPECT_EQ(phoneStore->devices(), QStringList { QStringLiteral("Studio") });
    EXPECT_EQ(computerSession->connectedClientName(), QStringLiteral("Phone"));
    EXPECT_TRUE(phoneSession->isConnected());

    // Proves that the connection used for the invitation carries ordinary packets once it is
    // accepted.
    phoneSession->sendPacket(QFPacket(0, "hello"));
    ASSERT_TRUE(computerEvents->waitFor(QStringLiteral("packet hello")));
    phoneSession->sendDisconnectInfo();
    ASSERT_TRUE(computerEvents->waitFor(QStringLiteral("disconnected Phone")));
    // The phone's side hears its connection end.
    ASSERT_TRUE(phoneEvents->waitFor(QStringLiteral("disconnected Studio")));
    EXPECT_FALSE(computerSession->isConnected());
    // The phone's own connecting posts nothing, so there is one "connected" entry. The last entry
    // comes from the phone's side, where the sender is not the device object, hence the 0.
    EXPECT_EQ(notifications, (QStringList { QStringLiteral("connected Phone 1"), QStringLiteral("disconnected Phone 1"), QStringLiteral("disconnected Studio 0") }));
}

TEST_F(Pairing, ARejectedPhoneHearsNoAndNothingIsStored)
{
    inviteAndWaitForTheQuestion();
    advertiser->rejectInvite();
    ASSERT_TRUE(phoneEvents->waitFor(QStringLiteral("declined Studio")));
    // The state is set on the object the browser listed, so a list showing that device can tell it
    // was declined.
    EXPECT_EQ(browserEvents->found->deviceState(), QFRemoteDevice::QFRemoteDeviceStateDeclined);
    // A declined invitation is reported once, as declined; the connection that closes with it is
    // not also told as a disconnect.
    EXPECT_FALSE(phoneEvents->events.contains(QStringLiteral("disconnected Studio")));
    EXPECT_TRUE(computerStore->devices().isEmpty());
    EXPECT_TRUE(phoneStore->devices().isEmpty());
    EXPECT_FALSE(computerSession->isConnected());
}

TEST_F(Pairing, AnUnansweredInvitationTimesOutWithoutPairing)
{
    inviteAndWaitForTheQuestion();
    // The invitation was made with 60.0 seconds, which is 60000 ms: at 59999 nothing has happened
    // yet, and the next millisecond is the limit.
    phoneClock.advance(std::chrono::milliseconds(59999));
    EXPECT_FALSE(phoneEvents->events.contains(QStringLiteral("timed out Studio")));
    phoneClock.advance(std::chrono::milliseconds(1));
    // Compared without a wait, so the timeout has to be reported before advance() returns.
    // Comparing the whole list also rules out a second report, such as a disconnect.
    EXPECT_EQ(phoneEvents->events, QStringList { QStringLiteral("timed out Studio") });
    EXPECT_TRUE(phoneStore->devices().isEmpty());
    // The question the computer still shows leads nowhere now.
    advertiser->acceptInvite();
    // The computer does not know of the phone's timeout, so accepting is still allowed; it just
    // ends in a disconnect rather than a pairing.
    EXPECT_TRUE(computerEvents->waitFor(QStringLiteral("disconnected Phone")));
    EXPECT_FALSE(computerSession->isConnected());
}

TEST_F(Pairing, TheBrowserInvitesCompatibleDevicesOnce)
{
    publishAndFind();
    // The phone is at 1.5. One version lies far below it and the other far above, and both are
    // refused.
    const struct
    {
        const char *version;
        QFDeviceBrowser::InviteResult result;
    } cases[] = { { "0.5", QFDeviceBrowser::kIncompatible }, { "101.2.107", QFDeviceBrowser::kIncompatible } };
    for (const auto &c : cases) {
        auto device = std::make_shared<QFRemoteDevice>(QStringLiteral("Other"), QLatin1String(c.version));
        // Set to something other than idle first, so that the idle state checked below shows the
        // refused invitation reset it.
        device->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateDeclined);
        EXPECT_EQ(browser->inviteDevice(device, 60.0), c.result) << c.version;
        EXPECT_EQ(device->deviceState(), QFRemoteDevice::QFRemoteDeviceStateIdle) << c.version;
    }
    ASSERT_EQ(browser->inviteDevice(browserEvents->found, 60.0), QFDeviceBrowser::kInviteSent);
    // Inviting the same device again reports success but sends nothing new; the count of one
    // "invited" event below shows it.
    EXPECT_EQ(browser->inviteDevice(browserEvents->found, 60.0), QFDeviceBrowser::kInviteSent);
    // The question reaching the computer proves the first invitation went all the way before the
    // events are counted.
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite Phone")));
    EXPECT_EQ(browserEvents->events.count(QStringLiteral("invited Studio")), 1);
    browser->cancelInvite();
    EXPECT_TRUE(browserEvents->waitFor(QStringLiteral("cancelled Studio")));
}

TEST_F(Pairing, PublishingReportsItsFailuresAndAdoptsTheNameGiven)
{
    // Another computer of the same name was there first.
    auto first = QFDeviceAdvertiser::make(std::make_shared<QFDevice>(QStringLiteral("Studio"), QStringLiteral("1.0")), kType,
                                          QFDeviceSession::make(computer, QFDeviceSession::QFDeviceSessionTypeAdvertiser), discovery);
    auto firstEvents = std::make_shared<AdvertiserEvents>();
    first->setDelegate(firstEvents);
    first->startAdvertising();
    // The first one has to hold the name before the second asks for it, or it would be chance
    // which of them gets the number.
    ASSERT_TRUE(firstEvents->waitFor(QStringLiteral("published Studio")));
    advertiser->startAdvertising();
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("published Studio #2")));
    // The given name is also taken over by the advertised device, so its peer ID matches what
    // browsers see.
    EXPECT_EQ(advertiser->advertisedDevice()->peerID(), QStringLiteral("Studio #2"));
    // Starting while already published is answered with error 1002 and does not restart the
    // service.
    advertiser->startAdvertising();
    EXPECT_TRUE(advertiserEvents->waitFor(QStringLiteral("failed 1002")));
    EXPECT_TRUE(advertiser->isPublished()) << "the running service is untouched";
    // The fixture's TearDown knows nothing of this extra advertiser, so the test stops it itself.
    first->stopAdvertising();

    // This discovery cannot publish, and the failure has to arrive through the delegate as error
    // 1001, leaving the advertiser unpublished.
    auto unreachable = QFDeviceAdvertiser::make(phone, kType, phoneSession,
                                                std::make_shared<platform::NullServiceDiscovery>(QStringLiteral("no daemon")));
    auto unreachableEvents = std::make_shared<AdvertiserEvents>();
    unreachable->setDelegate(unreachableEvents);
    unreachable->startAdvertising();
    EXPECT_TRUE(unreachableEvents->waitFor(QStringLiteral("failed 1001")));
    EXPECT_FALSE(unreachable->isPublished());
}

namespace {

// A phone that speaks to the computer's port by hand.
struct HandPhone
{
    // Connecting and sending the context line happen in the constructor. The peer lives as long as
    // this object, so leaving a scope is how a test hangs up.
    HandPhone(quint16 port, const QByteArray &line) : peer(port) { peer.send(line); }
    RawPeer peer;
};

} // namespace

TEST_F(Pairing, TheAdvertiserAsksOnlyThePeersItMay)
{
    // Has to be set before publishing here, as every peer below is judged against it: 0.9 and 1.4
    // fall short, 1.5 itself is enough.
    advertiser->setSupportedVersion(QStringLiteral("1.5"));
    advertiser->startAdvertising();
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("published Studio")));
    // The last line has a good enough version but no name after it. It is turned away under an
    // empty name, which is why both sides are trimmed before they are compared.
    const struct
    {
        QByteArray line;
        const char *expected;
    } turnedAway[] = { { "0.9-Phone\n", "turned away Phone" }, { "1.4-Phone\n", "turned away Phone" }, { "1.5\n", "turned away " } };
    for (const auto &c : turnedAway) {
        // Cleared for each case so that the first entry belongs to this peer. value(0) gives an
        // empty string if nothing was recorded, so the case fails instead of reading past the end.
        advertiserEvents->events.clear();
        HandPhone hand(advertiser->port(), c.line);
        ASSERT_TRUE(hand.peer.waitForClose()) << c.line.constData();
        EXPECT_EQ(advertiserEvents->events.value(0).trimmed(), QString::fromLatin1(c.expected).trimmed()) << c.line.constData();
        // Silence is what tells a peer turned away from one whose invitation was rejected, which
        // does get a frame.
        EXPECT_TRUE(hand.peer.received().isEmpty()) << "a peer turned away gets no answer";
    }

    // A: asked and accepted.
    HandPhone a(advertiser->port(), "1.5-A\n");
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite A")));
    // B while A's question is open: turned away.
    HandPhone early(advertiser->port(), "2.0-B\n");
    // Waiting for the close before accepting makes sure this peer was judged while A's question
    // was still open.
    ASSERT_TRUE(early.peer.waitForClose());
    advertiser->acceptInvite();
    ASSERT_TRUE(computerEvents->waitFor(QStringLiteral("connected A")));
    // B while A is connected: turned away.
    HandPhone b(advertiser->port(), "2.0-B\n");
    ASSERT_TRUE(b.peer.waitForClose());
    EXPECT_TRUE(advertiserEvents->events.contains(QStringLiteral("turned away B")));
    // A again: asked like any other, and the connected A stays until it is accepted.
    advertiserEvents->events.clear();
    HandPhone again(advertiser->port(), "1.5-A\n");
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite A")));
    // Being asked about a second connection of the same name must not drop the first one; only
    // accepting it may.
    EXPECT_TRUE(a.peer.isConnected());
    advertiser->rejectInvite();
    ASSERT_TRUE(again.peer.waitForClose());
    // Equality shows that the rejection frame is the whole answer, with nothing sent before or
    // after it.
    EXPECT_EQ(again.peer.received(), QFFrameParser::encode(QFPacketTypeAcceptInfo, "Rejected"));
    EXPECT_TRUE(a.peer.isConnected());
    EXPECT_EQ(computerSession->connectedClientName(), QStringLiteral("A"));

    // Invitations refused.
    advertiser->ignoreInvites();
    advertiserEvents->events.clear();
    HandPhone refused(advertiser->port(), "1.5-A\n");
    ASSERT_TRUE(refused.peer.waitForClose());
    EXPECT_EQ(advertiserEvents->events, QStringList { QStringLiteral("turned away A") });
    advertiser->listenInvites();

    // A new peer while connected, when that replaces the connected one.
    advertiser->setShouldAcceptInviteWhileConnected(true);
    HandPhone c(advertiser->port(), "1.5-C\n");
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite C")));
    // The question alone is enough to end A's connection: acceptInvite() is not called for C.
    EXPECT_TRUE(computerEvents->waitFor(QStringLiteral("disconnected A")));
    EXPECT_TRUE(a.peer.waitForClose());
}

TEST_F(Pairing, OnlyAClientThatSwitchesItOnAcceptsWithoutAsking)
{
    // Added to the store the advertiser shares, this name counts as paired before without a real
    // pairing having taken place.
    computerStore->addDevice(QFDevice::deviceWithDisplayName(QStringLiteral("Paired"), QStringLiteral("1.5")));
    advertiser->setShouldAutoAccept(true);
    advertiser->startAdvertising();
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("published Studio")));
    HandPhone stranger(advertiser->port(), "1.5-Stranger\n");
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite Stranger")));
    // One question can be open at a time, so the stranger's has to be closed before the paired
    // phone connects.
    advertiser->rejectInvite();
    ASSERT_TRUE(stranger.peer.waitForClose());
    HandPhone paired(advertiser->port(), "1.5-Paired\n");
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("auto Paired")));
    EXPECT_TRUE(computerSession->isAutoConnected());
    // The paired phone gets the same "Accepted" frame as one accepted by hand, though
    // acceptInvite() was never called.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return paired.peer.received() == QFFrameParser::encode(QFPacketTypeAcceptInfo, "Accepted"); }));
}

// A peer of the network that connects and says nothing, or many of them,
// keeps no phone from inviting; the oldest silent one goes when more come.
TEST_F(Pairing, SilentConnectionsHoldNoInvitationUp)
{
    advertiser->startAdvertising();
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("published Studio")));
    std::vector<std::unique_ptr<RawPeer>> silent;
    // Takes up every place for connections whose line is still being read. The phone that follows
    // is one more than fits, so room has to be made for it.
    for (int i = 0; i < QFDeviceAdvertiser::kMaximumReadingConnections; ++i)
        silent.push_back(std::make_unique<RawPeer>(advertiser->port()));
    HandPhone phone(advertiser->port(), "1.5-Phone\n");
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite Phone")));
    EXPECT_TRUE(silent.front()->waitForClose()) << "the oldest silent connection made room";
    // Together with the check above this shows the order: the first to connect is dropped, the
    // latest silent one stays.
    EXPECT_TRUE(silent.back()->isConnected());
    EXPECT_TRUE(phone.peer.isConnected());
}

// An inviter that hangs up before the answer withdraws its question: the
// client is told, and the next phone is asked rather than turned away.
TEST_F(Pairing, AnInviterThatHangsUpWithdrawsItsInvitation)
{
    advertiser->startAdvertising();
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("published Studio")));
    {
        HandPhone gone(advertiser->port(), "1.5-Gone\n");
        // The question has to be open before the scope ends, or the hang-up would not be
        // withdrawing anything.
        ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite Gone")));
    }
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("withdrawn Gone")));
    // Accepting after the withdrawal has to do nothing, since a client may press its button just
    // as the phone goes.
    advertiser->acceptInvite();
    EXPECT_FALSE(computerSession->isConnected()) << "nothing is left to accept";

    // A question still held open would have this phone turned away, so being asked shows that the
    // withdrawal freed the place.
    HandPhone next(advertiser->port(), "1.5-Next\n");
    ASSERT_TRUE(advertiserEvents->waitFor(QStringLiteral("invite Next")));
    EXPECT_FALSE(advertiserEvents->events.contains(QStringLiteral("turned away Next")));
}
