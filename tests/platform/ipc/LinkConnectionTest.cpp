/*
 * Runs a LinkServer and a LinkConnection to it inside one process and checks calls, one-way
 * messages, timeouts, the death of the far end and the refusal of bad input. The fixture scripts a
 * root object, registers it under kHelperName, then looks that name up and sends requests through
 * the root proxy. Tests of malformed input bypass the proxy with a raw socket to the same server
 * and write frames by hand. Conditions that no reply announces are awaited by serving the event
 * loop or LinkPoller with a deadline.
 */
#include "platform/ipc/LinkConnection.h"

#include "LinkTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkMessage.h"
#include "platform/ipc/LinkProxy.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ipc/WireWriter.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPoint>
#include <QtEndian>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

using namespace platform;
using namespace linktest;

namespace {

// Holds both ends of one link: the scripted root with its server, and the connection with its
// proxy. The handlers capture this and record into mNotes, so a test can compare what ran at the
// far end with what it sent.
class LinkConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = scripted();
        mRoot->on(QStringLiteral("echo:"), [](const QVariantList &arguments) { return arguments.value(0); });
        mRoot->on(QStringLiteral("note:"), [this](const QVariantList &arguments) {
            mNotes.append(arguments.value(0).toString());
            return QVariant();
        });
        mRoot->on(QStringLiteral("notes"), [this](const QVariantList &) { return QVariant(mNotes); });
        // A QPoint has no wire form, so this handler succeeds but its result cannot be sent back.
        mRoot->on(QStringLiteral("point"), [](const QVariantList &) { return QVariant(QPoint(1, 2)); });
        mRoot->on(QStringLiteral("refuse"), [](const QVariantList &) {
            return Error(QStringLiteral("KLCaptureErrorDomain"), 12,
                         { { kLocalizedDescriptionKey, QStringLiteral("No display.") }, { QStringLiteral("Display"), 2 } });
        });
        mRoot->on(QStringLiteral("throw"), [](const QVariantList &) -> Result<QVariant> {
            throw std::runtime_error("out of paper");
        });
        // Registration has to come before the lookup, which finds just names that have a listener.
        Result<std::shared_ptr<LinkServer>> server = LinkServer::registerName(kHelperName, mRoot);
        ASSERT_TRUE(server.ok()) << server.error().localizedDescription().toStdString();
        mServer = server.value();
        Result<std::shared_ptr<LinkConnection>> connection = LinkConnection::lookup(kHelperName);
        ASSERT_TRUE(connection.ok()) << connection.error().localizedDescription().toStdString();
        mConnection = connection.value();
        mHelper = mConnection->rootProxy();
    }

    // A socket to the server that speaks whatever bytes a test writes.
    UniqueFd rawClient()
    {
        Result<UniqueFd> socket = LinkFolder::open()->connectSocket(kHelperName);
        EXPECT_TRUE(socket.ok());
        return std::move(socket.value());
    }

    static void writeAll(int fd, const QByteArray &bytes)
    {
        // MSG_NOSIGNAL turns a write to a closed socket into an error return; without it SIGPIPE
        // would end the whole test program. The comparison also fails on a partial write, so a
        // test never goes on with half a frame.
        ASSERT_EQ(::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
    }

    // Serves the link until the server has closed the raw socket.
    static bool closedByServer(int fd)
    {
        // The server shares this process, so a blocking read here could keep it from ever closing
        // the socket. The condition is therefore polled without blocking while the poller runs,
        // for at most five seconds.
        return LinkPoller::instance().waitUntil(
            [fd] {
                pollfd descriptor { fd, POLLIN, 0 };
                char byte;
                // A readable socket whose recv returns 0 has reached end of stream. A received
                // byte gives 1 and no pending data gives -1, and in both cases the wait goes on.
                return ::poll(&descriptor, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
            },
            QDeadlineTimer(5000));
    }

    std::shared_ptr<ScriptedObject> mRoot;
    std::shared_ptr<LinkServer> mServer;
    std::shared_ptr<LinkConnection> mConnection;
    LinkProxy mHelper;
    QStringList mNotes;
};

// Puts the payload length in front as a big-endian 32-bit number that does not count the header. A
// payload of 10 bytes starts with 00 00 00 0A; an empty one yields a header of zeros alone.
QByteArray framed(const QByteArray &payload)
{
    QByteArray frame(LinkMessage::kFrameHeaderSize, '\0');
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

} // namespace

TEST_F(LinkConnectionTest, CallCarriesPropertyListValuesBothWays)
{
    // One value of each kind the link has to carry: bytes, a nested list of doubles, an integer, a
    // boolean, a date, a null and a non-ASCII string. The image is large enough that the frame
    // need not fit into one socket write.
    const QVariantMap capture {
        { QStringLiteral("ImageData"), QByteArray(300000, '\x89') },
        { QStringLiteral("CanvasRect"), QVariantList { 0.0, 0.0, 1440.5, 900.0 } },
        { QStringLiteral("Scale"), qint64(2) },
        { QStringLiteral("IsRetina"), true },
        { QStringLiteral("Taken"), QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC) },
        { QStringLiteral("WebPage"), QVariant() },
        { QStringLiteral("Title"), QStringLiteral("Fen\u00eatre") },
    };
    // The explicit QVariant makes the inner list one single argument, which echo: then returns
    // from index 0.
    const Result<QVariant> echoed = mHelper.call(QStringLiteral("echo:"), { QVariant(QVariantList { capture }) });
    ASSERT_TRUE(echoed.ok()) << echoed.error().localizedDescription().toStdString();
    EXPECT_EQ(*echoed, QVariant(QVariantList { capture }));
    // The peer is this same process, because the fixture runs the server too.
    EXPECT_EQ(mConnection->peer().pid, ::getpid());
}

TEST_F(LinkConnectionTest, ErrorsOfTheFarEndArriveAsTheyWereRaised)
{
    const Result<QVariant> refused = mHelper.call(QStringLiteral("refuse"));
    // The handler raised Display as an int; the expectation spells it as qint64, the form in which
    // integers come off the wire.
    EXPECT_EQ(refused.error(), Error(QStringLiteral("KLCaptureErrorDomain"), 12, { { kLocalizedDescriptionKey, QStringLiteral("No display.") }, { QStringLiteral("Display"), qint64(2) } }));
    // Here the operation itself succeeds and encoding its result fails. The caller still gets an
    // error reply instead of waiting for its timeout.
    EXPECT_TRUE(isLinkError(mHelper.call(QStringLiteral("point")).error(), LinkErrorCode::NotPropertyList));
    const Result<QVariant> thrown = mHelper.call(QStringLiteral("throw"));
    EXPECT_TRUE(isLinkError(thrown.error(), LinkErrorCode::OperationFailed));
    EXPECT_TRUE(thrown.error().localizedDescription().contains(QLatin1String("out of paper")));
    // An argument without a wire form never leaves.
    EXPECT_TRUE(isLinkError(mHelper.call(QStringLiteral("echo:"), { QPoint() }).error(), LinkErrorCode::NotPropertyList));
    // Neither the exception nor the argument that could not be encoded may cost the connection, so
    // an ordinary call still has to work.
    EXPECT_EQ(*mHelper.call(QStringLiteral("echo:"), { 1 }), QVariant(qint64(1)));
}

TEST_F(LinkConnectionTest, OneWayMessagesRunInOrderWithoutAnAnswer)
{
    ASSERT_TRUE(mHelper.send(QStringLiteral("note:"), { QStringLiteral("first") }).isNull());
    ASSERT_TRUE(mHelper.send(QStringLiteral("note:"), { QStringLiteral("second") }).isNull());
    // A failing one-way operation is only logged.
    ASSERT_TRUE(mHelper.send(QStringLiteral("refuse")).isNull());
    ASSERT_TRUE(mHelper.send(QStringLiteral("note:"), { QStringLiteral("third") }).isNull());
    // One-way messages bring no reply to wait for, so the test has to run the event loop until the
    // notes have arrived. The third note also shows that the failed refuse before it did not stop
    // the stream.
    EXPECT_TRUE(processEventsUntil([&] { return mNotes.size() == 3; }));
    EXPECT_EQ(mNotes, (QStringList { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") }));
    // A call after one-way messages is answered after they ran.
    ASSERT_TRUE(mHelper.send(QStringLiteral("note:"), { QStringLiteral("fourth") }).isNull());
    // No event loop is run in between: the count of 4 can be right only if the fourth note was
    // handled before this call.
    EXPECT_EQ(mHelper.call(QStringLiteral("notes"))->toList().size(), 4);
}

TEST_F(LinkConnectionTest, MessagesTheSocketCannotTakeAtOnceStayWholeAndInOrder)
{
    // Each large note fills the socket, so the small ones behind it wait in the queue.
    QStringList sent;
    // Twelve notes alternate between 2,097,152 equal letters and one digit: a run of "a", then
    // "0", a run of "b", then "1". A different letter in each round makes a swapped or mixed
    // message show up in the comparison.
    for (int i = 0; i < 6; ++i) {
        sent.append(QString(2 << 20, QChar(u'a' + i)));
        sent.append(QString::number(i));
    }
    for (const QString &note : sent)
        ASSERT_TRUE(mHelper.send(QStringLiteral("note:"), { note }).isNull());
    // This request queues behind the notes, so its reply holds all twelve without a separate wait.
    EXPECT_EQ(mHelper.call(QStringLiteral("notes"))->toStringList(), sent);
}

TEST_F(LinkConnectionTest, CallTimesOutWhenTheFarEndDoesNotAnswer)
{
    // A program that listens but never answers.
    const QString silentName = testConnectionName(QStringLiteral("Silent"));
    // The listener has to stay in scope. The kernel completes a connection to a listening socket
    // before anyone accepts it, so the lookup succeeds although nothing reads the requests.
    const Result<LinkFolder::Listener> silent = LinkFolder::open()->listen(silentName);
    ASSERT_TRUE(silent.ok());
    const LinkProxy proxy = LinkConnection::lookup(silentName).value()->rootProxy();
    QElapsedTimer timer;
    timer.start();
    const Result<QVariant> result = proxy.call(QStringLiteral("getAppStatus"), {}, std::chrono::milliseconds(60));
    EXPECT_TRUE(isLinkError(result.error(), LinkErrorCode::Timeout));
    // The lower bound catches a call that gives up early; the upper one is wide so that a busy
    // machine does not fail the test.
    EXPECT_GE(timer.elapsed(), 60);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(proxy.isValid()) << "a late answer is no reason to close";
    // Meanwhile this program's own links went on working.
    EXPECT_EQ(*mHelper.call(QStringLiteral("echo:"), { QStringLiteral("still here") }), QVariant(QStringLiteral("still here")));
}

TEST_F(LinkConnectionTest, DeathOfTheFarEndDuringACallFailsItAndIsAnnounced)
{
    // The server is invalidated inside its own handler, so the returned value no longer has a
    // connection to travel on and the caller sees the death instead.
    mRoot->on(QStringLiteral("stopConnection"), [this](const QVariantList &) {
        mServer->invalidate(); // the far end goes away before it answers
        return QVariant(true);
    });
    QVariantMap announced;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        kConnectionDidDieNotification, mConnection.get(), [&](const Notification &n) { announced = n.userInfo; });

    const Result<QVariant> result = mHelper.call(QStringLiteral("stopConnection"));
    EXPECT_TRUE(isLinkError(result.error(), LinkErrorCode::ConnectionDied)) << result.error().localizedDescription().toStdString();
    EXPECT_FALSE(mConnection->isValid());
    // The observer copies the notification's user info, so an empty map means it has not run yet.
    // Code that makes a call can thus finish handling the error before observers react.
    EXPECT_TRUE(announced.isEmpty()) << "observers run from the event loop, after the call returned";
    ASSERT_TRUE(processEventsUntil([&] { return !announced.isEmpty(); }));
    EXPECT_EQ(announced.value(kConnectionNameKey), QVariant(kHelperName));
    EXPECT_EQ(announced.value(kConnectionDeathReasonKey), QVariant(QStringLiteral("the peer closed the connection")));
    // The call that was under way reports ConnectionDied; one started on the dead connection
    // reports NotConnected.
    EXPECT_TRUE(isLinkError(mHelper.call(QStringLiteral("echo:"), { 1 }).error(), LinkErrorCode::NotConnected));

    // The far end registers again; a later lookup reconnects.
    mServer = LinkServer::registerName(kHelperName, mRoot).value();
    // mHelper still belongs to the dead connection, so a new proxy has to be taken from a new
    // lookup.
    const LinkProxy again = LinkConnection::lookup(kHelperName).value()->rootProxy();
    EXPECT_EQ(*again.call(QStringLiteral("echo:"), { 2 }), QVariant(qint64(2)));
}

TEST_F(LinkConnectionTest, MalformedMessageClosesOnlyThatConnection)
{
    // Each non-empty payload starts with a version byte, a kind byte and an eight-byte serial. The
    // garbage case goes on with two empty strings, each a four-byte zero length, so decoding gets
    // as far as the argument value and stops at its tag, 0x42 or 66.
    const struct
    {
        const char *label;
        QByteArray payload;
        const char *logged;
    } cases[] = {
        { "other format version", QByteArray("\x09\x01", 2) + QByteArray(8, '\0'), "unsupported format version 9" },
        { "unknown kind", QByteArray("\x01\x63", 2) + QByteArray(8, '\0'), "unknown message kind 99" },
        { "empty payload", QByteArray(), "truncated" },
        { "garbage arguments", QByteArray("\x01\x01", 2) + QByteArray(8, '\0') + QByteArray(4, '\0') + QByteArray(4, '\0') + "\x42",
          "unknown value tag 66" },
    };
    for (const auto &c : cases) {
        // A capture for each case keeps a log line of an earlier case from satisfying this one. It
        // has to exist before the bytes are sent, and the log is checked after the close, when the
        // server has dealt with them.
        LogCapture log;
        const UniqueFd raw = rawClient();
        writeAll(raw.get(), framed(c.payload));
        EXPECT_TRUE(closedByServer(raw.get())) << c.label;
        EXPECT_TRUE(log.contains(QStringLiteral("malformed message: ") + QLatin1String(c.logged)))
            << c.label << ": " << log.messages().join(QLatin1Char('\n')).toStdString();
    }
    // The fixture's connection goes to the same server, so it would be lost too if a bad peer took
    // down more than its own socket.
    EXPECT_TRUE(mConnection->isValid());
    EXPECT_EQ(*mHelper.call(QStringLiteral("echo:"), { 3 }), QVariant(qint64(3)));
}

TEST_F(LinkConnectionTest, OversizedMessagesAreRefusedOnBothEnds)
{
    // A peer that announces more than the limit is cut off before it sends the body.
    LogCapture log;
    const UniqueFd raw = rawClient();
    QByteArray header(LinkMessage::kFrameHeaderSize, '\0');
    // Announces one byte over the limit and sends no body, so the server can close on the strength
    // of the header alone.
    qToBigEndian(quint32(LinkMessage::kMaximumPayloadSize + 1), header.data());
    writeAll(raw.get(), header);
    EXPECT_TRUE(closedByServer(raw.get()));
    EXPECT_TRUE(log.contains(QStringLiteral("more than the limit")));

    // This end refuses to send one; the connection stays usable.
    const QByteArray huge(LinkMessage::kMaximumPayloadSize, Qt::Uninitialized);
    EXPECT_TRUE(isLinkError(mHelper.call(QStringLiteral("echo:"), { huge }).error(), LinkErrorCode::MessageTooLarge));
    EXPECT_TRUE(mConnection->isValid());
    // A large message under the limit goes through.
    const QByteArray large(10 << 20, 'y');
    EXPECT_EQ(mHelper.call(QStringLiteral("echo:"), { large })->toByteArray(), large);
}

TEST_F(LinkConnectionTest, FarEndOfAnotherUserIsRefused)
{
    // SetUp has already connected as the same user; the override begins here and has to outlive
    // the lookup, where the peer is checked.
    const ForeignPeerUser foreign;
    const Result<std::shared_ptr<LinkConnection>> connection = LinkConnection::lookup(kHelperName);
    EXPECT_TRUE(isLinkError(connection.error(), LinkErrorCode::PeerRefused));
}
