/*
 * Follows a registered name through its life: who may claim it, when its socket file goes, what
 * clients notice when the server stops, and which peers are let in. Server and client both live in
 * the test process, so the server makes progress only while the test waits or calls. The tests
 * share kOwnerName and rely on the server of the test before having been destroyed with its scope.
 */
#include "platform/ipc/LinkServer.h"

#include "LinkTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkProxy.h"
#include "testsupport/TemporaryHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

using namespace platform;
using namespace linktest;

namespace {

// A failed registration is recorded as a test failure and yields null; it does not end the calling
// test.
std::shared_ptr<LinkServer> registerOwner(std::shared_ptr<ServedObject> root)
{
    Result<std::shared_ptr<LinkServer>> server = LinkServer::registerName(kOwnerName, std::move(root));
    EXPECT_TRUE(server.ok()) << server.error().localizedDescription().toStdString();
    return server.valueOr(nullptr);
}

// Giving each registrant its own answer lets a test tell which of them replied.
std::shared_ptr<ScriptedObject> answering(const QVariant &answer)
{
    auto object = scripted();
    object->on(QStringLiteral("answer"), [answer](const QVariantList &) { return answer; });
    return object;
}

// This has to name the same file the link uses, or the checks that the file is gone would pass for
// nothing.
QString socketPath()
{
    return testsupport::currentHome().runtimePath() + QStringLiteral("/pixmosa/") + socketFileName(kOwnerName);
}

// Waits until the far end has closed the raw socket.
bool closedByPeer(int fd)
{
    pollfd descriptor { fd, POLLIN, 0 };
    bool closed = false;
    // The wait lets the poller serve this process's own server, which has to run before it can
    // close its end. A plain blocking recv would keep it from running.
    LinkPoller::instance().waitUntil(
        [&] {
            char byte;
            // Readable alone is not enough: recv returns 0 at the end of the stream, but 1 if a
            // byte was waiting and -1 on an error.
            closed = ::poll(&descriptor, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
            return closed;
        },
        QDeadlineTimer(5000));
    return closed;
}

} // namespace

TEST(LinkServer, SecondRegistrantOfANameIsRefused)
{
    std::shared_ptr<LinkServer> first = registerOwner(answering(1));
    const Result<std::shared_ptr<LinkServer>> second = LinkServer::registerName(kOwnerName, answering(2));
    EXPECT_TRUE(isLinkError(second.error(), LinkErrorCode::NameInUse));

    // The first registrant still serves; once it is gone the name is free again.
    EXPECT_EQ(*LinkConnection::lookup(kOwnerName).value()->rootProxy().call(QStringLiteral("answer")), QVariant(qint64(1)));
    // Drops the only reference, so the server is destroyed here and takes its socket file with it.
    first.reset();
    EXPECT_FALSE(QFile::exists(socketPath()));
    std::shared_ptr<LinkServer> third = registerOwner(answering(3));
    EXPECT_EQ(*LinkConnection::lookup(kOwnerName).value()->rootProxy().call(QStringLiteral("answer")), QVariant(qint64(3)));
}

TEST(LinkServer, ReplacesTheSocketOfADeadRegistrant)
{
    {
        // Listening through the folder without a LinkServer leaves the file behind when the block
        // ends, as a process that died would.
        const Result<LinkFolder> folder = LinkFolder::open();
        const Result<LinkFolder::Listener> dead = folder->listen(kOwnerName);
        ASSERT_TRUE(dead.ok());
    }
    ASSERT_TRUE(QFile::exists(socketPath()));
    std::shared_ptr<LinkServer> server = registerOwner(answering(QStringLiteral("fresh")));
    ASSERT_TRUE(server);
    EXPECT_EQ(*LinkConnection::lookup(kOwnerName).value()->rootProxy().call(QStringLiteral("answer")),
              QVariant(QStringLiteral("fresh")));
}

TEST(LinkServer, StoppingClosesEveryConnectionAndFreesTheName)
{
    std::shared_ptr<LinkServer> server = registerOwner(answering(1));
    const std::shared_ptr<LinkConnection> client = LinkConnection::lookup(kOwnerName).value();
    ASSERT_TRUE(client->rootProxy().call(QStringLiteral("answer")).ok());
    ASSERT_EQ(server->connections().size(), 1u);

    bool announced = false;
    // Subscribed before the server stops, so the announcement cannot be missed, and limited to
    // this one client.
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        kConnectionDidDieNotification, client.get(), [&](const Notification &) { announced = true; });
    server->invalidate();
    EXPECT_FALSE(server->isValid());
    EXPECT_TRUE(server->connections().empty());
    EXPECT_FALSE(QFile::exists(socketPath()));
    EXPECT_TRUE(isLinkError(LinkConnection::lookup(kOwnerName).error(), LinkErrorCode::NotRegistered));

    // The server's side is finished when invalidate returns, but the client needs events to run
    // before it notices the close.
    EXPECT_TRUE(processEventsUntil([&] { return announced; }));
    EXPECT_FALSE(client->isValid());
}

TEST(LinkServer, RefusesAConnectionFromAnotherUser)
{
    std::shared_ptr<LinkServer> server = registerOwner(answering(1));
    LogCapture log;
    Result<UniqueFd> raw = LinkFolder::open()->connectSocket(kOwnerName);
    ASSERT_TRUE(raw.ok());
    {
        // The changed expectation must last through the wait, because that is when the server
        // examines the peer. Run as user 1000, the test makes the link expect 1001 and so refuse
        // its own process.
        const ForeignPeerUser foreign;
        EXPECT_TRUE(closedByPeer(raw->get()));
    }
    EXPECT_TRUE(server->connections().empty());
    EXPECT_TRUE(log.contains(QStringLiteral("refused a connection to ") + kOwnerName));
    EXPECT_TRUE(log.contains(QStringLiteral("runs as user")));
}
