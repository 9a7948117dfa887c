// The link between two real processes: the test process and the peer program.

#include "LinkTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkProxy.h"
#include "platform/ipc/LinkServer.h"
#include "testsupport/TestPaths.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace platform;
using namespace linktest;

namespace {

// Sets up two registrants that can call each other: this process serves kOwnerName for the whole
// test, and the peer program, started on demand, serves kHelperName.
class TwoProcessLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto root = scripted();
        // Keeps a record of the keys asked for, so a test can prove that a request really came
        // back to this process. The prefix marks the answer as made here: "HotKeysValues" becomes
        // "owner's HotKeysValues".
        root->on(QStringLiteral("valueForKey:"), [this](const QVariantList &arguments) {
            mAsked.append(arguments.at(0).toString());
            return QVariant(QStringLiteral("owner's ") + arguments.at(0).toString());
        });
        Result<std::shared_ptr<LinkServer>> server = LinkServer::registerName(kOwnerName, root);
        ASSERT_TRUE(server.ok()) << server.error().localizedDescription().toStdString();
        // The fixture holds on to the server so that the name stays registered after SetUp
        // returns.
        mServer = server.value();
    }

    void TearDown() override
    {
        // A test may end with its peer still running. Waiting after the kill matters, since a live
        // peer would still hold kHelperName when the next test starts its own.
        if (mPeer.state() != QProcess::NotRunning) {
            mPeer.kill();
            mPeer.waitForFinished();
        }
    }

    // Starts the peer and answers its root proxy once it has registered.
    LinkProxy startPeer()
    {
        // The peer's error output goes straight to the test's own, while standard output stays
        // readable here for the handshake.
        mPeer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mPeer.start(testsupport::programPath(QStringLiteral("platform_ipc_test_peer")), { kHelperName, kOwnerName });
        EXPECT_TRUE(mPeer.waitForStarted());
        // The line "ready" tells that the peer has registered. Looking the name up any earlier
        // could fail merely because the peer was still starting.
        EXPECT_TRUE(mPeer.waitForReadyRead(10000));
        EXPECT_EQ(mPeer.readLine(), QByteArray("ready\n"));
        Result<std::shared_ptr<LinkConnection>> connection = LinkConnection::lookup(kHelperName);
        EXPECT_TRUE(connection.ok()) << connection.error().localizedDescription().toStdString();
        // After a failed lookup the caller gets an empty proxy, which is why tests check isValid()
        // before going on.
        return connection.ok() ? connection.value()->rootProxy() : LinkProxy();
    }

    std::shared_ptr<LinkServer> mServer;
    QProcess mPeer;
    QStringList mAsked;
};

} // namespace

TEST_F(TwoProcessLinkTest, CallsAndCallBacksCrossTheProcessBoundary)
{
    const LinkProxy peer = startPeer();
    ASSERT_TRUE(peer.isValid());
    // Two independent sources must agree with QProcess: the credentials held by the connection and
    // the peer's own answer.
    EXPECT_EQ(peer.connection()->peer().pid, mPeer.processId());
    EXPECT_EQ(*peer.call(QStringLiteral("processId")), QVariant(qint64(mPeer.processId())));

    // 2 << 20 is 2097152 bytes, more than a local socket usually buffers, so the message has to
    // cross in several pieces.
    const QVariantMap capture { { QStringLiteral("ImageData"), QByteArray(2 << 20, 'p') }, { QStringLiteral("Scale"), 2.0 } };
    EXPECT_EQ(*peer.call(QStringLiteral("echo:"), { capture }), QVariant(capture));

    // The peer connects back and asks this process while it waits for the answer.
    const Result<QVariant> mirrored = peer.call(QStringLiteral("mirror:"), { QStringLiteral("HotKeysValues") });
    ASSERT_TRUE(mirrored.ok()) << mirrored.error().localizedDescription().toStdString();
    EXPECT_EQ(*mirrored, QVariant(QVariantList { QStringLiteral("mirrored"), QStringLiteral("owner's HotKeysValues") }));
    EXPECT_EQ(mAsked, QStringList { QStringLiteral("HotKeysValues") });
}

TEST_F(TwoProcessLinkTest, NameOfARunningPeerIsRefusedAndFreedWhenItQuits)
{
    const LinkProxy peer = startPeer();
    EXPECT_TRUE(isLinkError(LinkServer::registerName(kHelperName, scripted()).error(), LinkErrorCode::NameInUse));

    // A null error from send says nothing about the operation having run; the peer's exit is what
    // shows that.
    ASSERT_TRUE(peer.send(QStringLiteral("quit")).isNull());
    ASSERT_TRUE(mPeer.waitForFinished(10000));
    EXPECT_EQ(mPeer.exitCode(), 0);
    EXPECT_TRUE(isLinkError(LinkConnection::lookup(kHelperName).error(), LinkErrorCode::NotRegistered));
    EXPECT_TRUE(LinkServer::registerName(kHelperName, scripted()).ok());
}

TEST_F(TwoProcessLinkTest, PeerThatDiesDuringACallFailsItAndALaterLookupReconnects)
{
    const LinkProxy peer = startPeer();
    ASSERT_TRUE(peer.isValid());
    bool announced = false;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        kConnectionDidDieNotification, peer.connection().get(), [&](const Notification &) { announced = true; });

    const Result<QVariant> result = peer.call(QStringLiteral("exitWithoutAnswer"));
    EXPECT_TRUE(isLinkError(result.error(), LinkErrorCode::ConnectionDied)) << result.error().localizedDescription().toStdString();
    // The closed connection and the ended process are noticed separately and in either order, so
    // both are awaited. The exit code is meaningful only once the process has ended, and mPeer can
    // be started again only then.
    EXPECT_TRUE(processEventsUntil([&] { return announced && mPeer.state() == QProcess::NotRunning; }));
    // The code tells this exit from the orderly quit, which ends with 0.
    EXPECT_EQ(mPeer.exitCode(), 3);

    // The dead peer left its socket file; the restarted peer replaces it.
    const LinkProxy restarted = startPeer();
    ASSERT_TRUE(restarted.isValid());
    EXPECT_EQ(*restarted.call(QStringLiteral("echo:"), { QStringLiteral("back") }), QVariant(QStringLiteral("back")));
}
