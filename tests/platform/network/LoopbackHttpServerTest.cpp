// What a peer can make the loopback server hold: requests refused by their
// head before any body is kept, deadlines for the head and for the whole
// request, and slow peers that give way to new ones.
#include "platform/network/LoopbackHttpServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::HttpRequest;
using platform::HttpResponse;
using platform::LoopbackHttpServer;

namespace {

// A peer on its own socket: what it sent, what came back, whether it closed.
struct Peer
{
    // Returns once the connection is open or has already ended, so a test reads connected before
    // it counts on the peer.
    explicit Peer(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { answer += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        // A connection closed at once may end before it is seen open.
        QObject::connect(&socket, &QTcpSocket::errorOccurred, [this] { closed = closed || socket.state() == QAbstractSocket::UnconnectedState; });
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        testsupport::processEventsUntil([this] { return socket.state() == QAbstractSocket::ConnectedState || closed; });
        connected = socket.state() == QAbstractSocket::ConnectedState;
    }
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        // Pushes the bytes out now rather than at the next turn of the event loop.
        socket.flush();
    }
    bool waitForClose()
    {
        return testsupport::processEventsUntil([this] { return closed; });
    }
    // Cuts the code out of the status line: in "HTTP/1.1 403 ..." the version and its space take
    // nine characters, so 403 sits at 9 to 11. An empty answer gives 0.
    int status() const { return answer.mid(9, 3).toInt(); }

    QTcpSocket socket;
    QByteArray answer;
    bool connected = false;
    bool closed = false;
};

// The server with a handler that records bodies and a head check that wants the right key. Both
// lambdas hold this, so the object must stay in place.
struct TestServer
{
    // Without a clock the server is built with its own default; a ManualClock lets a test move the
    // deadlines by hand.
    explicit TestServer(testsupport::ManualClock *clock = nullptr)
    {
        platform::HttpRequestParser::Limits limits;
        limits.maxBodyBytes = 1024;
        const auto handle = [this](const HttpRequest &request) {
            bodies.append(request.body);
            return HttpResponse::json(200, {});
        };
        // An answer returned here refuses the request by its head, and nullopt lets it go on to
        // its body. Refused heads are counted too.
        const auto check = [this](const HttpRequest &head) -> std::optional<HttpResponse> {
            ++headsChecked;
            if (head.header("x-key") != "open")
                return HttpResponse::error(403, QStringLiteral("no key"));
            return std::nullopt;
        };
        server = clock ? std::make_unique<LoopbackHttpServer>(0, limits, handle, check, *clock)
                       : std::make_unique<LoopbackHttpServer>(0, limits, handle, check);
        EXPECT_TRUE(server->start().isNull());
    }
    quint16 port() const { return server->port(); }

    std::unique_ptr<LoopbackHttpServer> server;
    QList<QByteArray> bodies;
    int headsChecked = 0;
};

// The announced length is independent of what a test sends after it, so a body can be left short
// or held back.
QByteArray head(const QByteArray &key, int length)
{
    return "POST / HTTP/1.1\r\nX-Key: " + key + "\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
}

} // namespace

TEST(LoopbackHttpServer, ARequestRefusedByItsHeadIsAnsweredBeforeItsBodyComes)
{
    TestServer test;
    // The head alone is answered; the body that follows is read and dropped,
    // and the peer still reads its answer.
    Peer early(test.port());
    ASSERT_TRUE(early.connected);
    early.send(head("wrong", 1000));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !early.answer.isEmpty(); }));
    EXPECT_EQ(early.status(), 403);
    // These bytes come after the refusal. The server has to put up with them until the peer hangs
    // up.
    early.send(QByteArray(1000, 'x'));
    early.socket.disconnectFromHost();
    EXPECT_TRUE(early.waitForClose());

    Peer whole(test.port());
    // Head and body in one go: the refusal must be the same when the body is already waiting
    // behind the head.
    whole.send(head("wrong", 1000) + QByteArray(1000, 'x'));
    ASSERT_TRUE(whole.waitForClose());
    EXPECT_EQ(whole.status(), 403);

    Peer open(test.port());
    open.send(head("open", 5) + "hello");
    ASSERT_TRUE(open.waitForClose());
    EXPECT_EQ(open.status(), 200);
    // Just the one accepted body: neither refused request reached the handler.
    EXPECT_EQ(test.bodies, QList<QByteArray> { "hello" });
}

TEST(LoopbackHttpServer, TheHeadHasItsOwnDeadlineBeforeTheWholeRequests)
{
    // Declared before the server that is given it, so it is destroyed after it.
    testsupport::ManualClock clock;
    TestServer test(&clock);
    Peer silent(test.port());
    Peer slowBody(test.port());
    // Both connections must be taken before the clock moves, or a deadline could start later than
    // the test reckons.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return test.server->openConnections() == 2; }));
    slowBody.send(head("open", 10) + "half");
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return slowBody.socket.bytesToWrite() == 0; }));

    // One millisecond short of the head's deadline nobody may be answered; the next millisecond
    // must bring the 408.
    clock.advance(LoopbackHttpServer::kHeadTimeout - std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(silent.answer.isEmpty());
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !silent.answer.isEmpty(); }));
    EXPECT_EQ(silent.status(), 408);
    // Its head is in, so only the deadline for the whole request still applies to it.
    EXPECT_TRUE(slowBody.answer.isEmpty());

    // Together with the steps above the clock now stands at exactly kRequestTimeout from the
    // start.
    clock.advance(LoopbackHttpServer::kRequestTimeout - LoopbackHttpServer::kHeadTimeout);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !slowBody.answer.isEmpty(); }));
    EXPECT_EQ(slowBody.status(), 408);
    // Four of the ten announced bytes came, so the handler was never called.
    EXPECT_TRUE(test.bodies.isEmpty());
}

TEST(LoopbackHttpServer, PeersWithoutTheirHeadGiveWayToANewOneOldestFirst)
{
    TestServer test;
    // Held by pointer because each Peer's lambdas keep its address, which a growing vector would
    // otherwise change.
    std::vector<std::unique_ptr<Peer>> slow;
    for (int i = 0; i < LoopbackHttpServer::kMaximumConnections; ++i) {
        slow.push_back(std::make_unique<Peer>(test.port()));
        // Not even a whole request line, so these peers stay without a head.
        slow.back()->send("POST / HT");
        // Waiting for each to be counted fixes their order of age, on which the check of the first
        // one rests.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return test.server->openConnections() == i + 1; }));
    }
    Peer newcomer(test.port());
    newcomer.send(head("open", 2) + "hi");
    ASSERT_TRUE(newcomer.waitForClose());
    EXPECT_EQ(newcomer.status(), 200);
    // The oldest is closed without a word to make room, and the others stay.
    EXPECT_TRUE(slow.front()->waitForClose());
    EXPECT_TRUE(slow.front()->answer.isEmpty());
    for (size_t i = 1; i < slow.size(); ++i)
        EXPECT_FALSE(slow.at(i)->closed) << i;

    // Peers whose heads were let through keep their places: a new one is closed.
    std::vector<std::unique_ptr<Peer>> sending;
    // The newcomer has left, so one place is free. The first of these takes it and each later one
    // pushes out a slow peer, which leaves none of them at the end.
    for (int i = 0; i < LoopbackHttpServer::kMaximumConnections; ++i) {
        const int checked = test.headsChecked;
        sending.push_back(std::make_unique<Peer>(test.port()));
        sending.back()->send(head("open", 10));
        // The server must have let this head through before the next peer comes, or this one would
        // itself count as a peer without a head.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return test.headsChecked == checked + 1; }));
    }
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return std::all_of(slow.begin(), slow.end(), [](const auto &peer) { return peer->closed; });
    }));
    // Each place now belongs to a peer with an accepted head, so nobody gives way.
    Peer refused(test.port());
    EXPECT_TRUE(refused.waitForClose());
    EXPECT_TRUE(refused.answer.isEmpty());
    for (const auto &peer : sending)
        EXPECT_FALSE(peer->closed);
}
