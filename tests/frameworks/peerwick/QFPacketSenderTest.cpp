// The sender's congestion rules on a clock the test moves: the per-second
// report of messages that met a waiting one, and the stall check.

#include "PeerwickTestSupport.h"

#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/Dispatch.h"
#include "platform/network/TcpStream.h"

#include "testsupport/ManualClock.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

using namespace peerwicktest;
using namespace std::chrono_literals;

namespace {

// A sender on a connection whose peer reads only when the test says so.
class CongestedSender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDescriptor = -1;
        platform::TcpListener listener([this](qintptr accepted) { mDescriptor = accepted; });
        ASSERT_TRUE(listener.listen(0).isNull());
        peer = std::make_unique<RawPeer>(listener.port());
        peer->socket().setReadBufferSize(64 * 1024);
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return mDescriptor >= 0; }));
        connection = QFConnection::adopt(mDescriptor, clock);
        sender = std::make_unique<QFPacketSender>(connection, QStringLiteral("Phone"));
        sender->setDelegate(events);
    }

    void TearDown() override
    {
        sender.reset();
        connection->close();
    }

    // Moves the clock on the connection's thread, then lets what the sender
    // told the main thread arrive.
    void advance(std::chrono::milliseconds by)
    {
        auto told = std::make_shared<std::atomic<bool>>(false);
        runOnConnection(*connection, [this, by, told] {
            clock.advance(by);
            platform::dispatchMain([told] { *told = true; });
        });
        ASSERT_TRUE(testsupport::processEventsUntil([told] { return told->load(); }));
    }

    // Sends more than the connection and the peer can hold, counting what
    // went into the connection.
    void sendMoreThanThePeerTakes()
    {
        sender->sendPacket(QFPacket(0, QByteArray(64 << 20, 'x')),
                           [this](quint64, quint64 total, quint64) { written = total; });
    }

    // Until the connection takes nothing more: the count stands still over
    // two passes of the connection's event loop.
    void waitUntilFull()
    {
        for (quint64 before = written + 1; before != written;) {
            before = written;
            runOnConnection(*connection, [] {});
            runOnConnection(*connection, [] {});
        }
    }

    testsupport::ManualClock clock;
    std::unique_ptr<RawPeer> peer;
    std::shared_ptr<QFConnection> connection;
    std::unique_ptr<QFPacketSender> sender;
    std::shared_ptr<SenderEvents> events = std::make_shared<SenderEvents>();
    std::atomic<quint64> written { 0 };

private:
    qintptr mDescriptor = -1;
};

} // namespace

TEST_F(CongestedSender, MessagesMeetingAWaitingOneAreCountedEverySecondAndDroppedWhenAsked)
{
    for (const bool drop : { false, true }) {
        SCOPED_TRACE(drop ? "dropping" : "monitoring");
        events->events.clear();
        if (drop)
            sender->setShouldDropDelayedMessages(true);
        else
            sender->setShouldMonitorNetwork(true);
        sendMoreThanThePeerTakes();
        sender->sendPacket(QFPacket(1, "first")); // behind one that has begun: not counted
        sender->sendPacket(QFPacket(2, "second"));
        sender->sendPacket(QFPacket(3, "third"));
        advance(999ms);
        EXPECT_TRUE(events->events.isEmpty()) << qPrintable(events->events.join(u','));
        advance(1ms);
        EXPECT_EQ(events->events, QStringList { drop ? QStringLiteral("dropped") : QStringLiteral("queued") });
        advance(1s); // counted again from nothing
        EXPECT_EQ(events->events.size(), 1);
        if (!drop) {
            // A fresh connection for the dropping round.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(CongestedSender, APeerThatReadsSlowlyButSteadilyIsKept)
{
    sendMoreThanThePeerTakes();
    waitUntilFull();
    for (int poll = 0; poll < 2 * QFPacketSender::kStallPolls; ++poll) {
        // A little at a time, until the connection has taken some more.
        const quint64 before = written;
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            peer->socket().read(16 * 1024);
            return written > before;
        })) << "the sender wrote nothing more";
        advance(std::chrono::milliseconds(QFPacketSender::kStallPollIntervalMs));
        ASSERT_FALSE(events->events.contains(QStringLiteral("end"))) << "ended at poll " << poll + 1;
    }
}

TEST_F(CongestedSender, APeerThatStopsReadingIsEndedAfterSixPolls)
{
    sendMoreThanThePeerTakes();
    waitUntilFull();
    // The first poll sees what went out since the start.
    advance(std::chrono::milliseconds(QFPacketSender::kStallPollIntervalMs));
    for (int poll = 1; poll < QFPacketSender::kStallPolls; ++poll) {
        advance(std::chrono::milliseconds(QFPacketSender::kStallPollIntervalMs));
        ASSERT_FALSE(events->events.contains(QStringLiteral("end"))) << "ended at poll " << poll;
    }
    advance(std::chrono::milliseconds(QFPacketSender::kStallPollIntervalMs));
    EXPECT_TRUE(events->events.contains(QStringLiteral("end")));
    EXPECT_TRUE(peer->waitForClose());
}

// Its length went out in the header, so a file cut short cannot be sent on:
// the connection ends instead of carrying fewer bytes than it announced.
TEST_F(CongestedSender, AFileCutShortWhileItIsSentEndsTheConnection)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clip.mov"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(16 << 20, 'c')), 16 << 20);
    }
    sender->sendFileAtPath(path, [this](quint64, quint64 total, quint64) { written = total; });
    waitUntilFull();
    ASSERT_LT(written, quint64(16 << 20));
    ASSERT_TRUE(QFile::resize(path, 0));

    EXPECT_TRUE(peer->waitForClose());
    EXPECT_LT(peer->received().size(), 16 << 20);
    EXPECT_TRUE(events->waitFor(QStringLiteral("end")));
    EXPECT_FALSE(events->events.contains(QStringLiteral("file sent")));
}

TEST_F(CongestedSender, AnIdleConnectionIsNeverAStall)
{
    sender->sendPacket(QFPacket(0, "small"));
    ASSERT_TRUE(events->waitFor(QStringLiteral("packet sent")));
    for (int poll = 0; poll < 2 * QFPacketSender::kStallPolls; ++poll)
        advance(std::chrono::milliseconds(QFPacketSender::kStallPollIntervalMs));
    EXPECT_FALSE(events->events.contains(QStringLiteral("end")));
}
