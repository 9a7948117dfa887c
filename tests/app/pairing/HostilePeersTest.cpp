// Peers that break the pairing protocol's rules, each against the main
// application's listening socket: every one ends with its connection closed
// or its packet dropped, the main thread keeps turning, and nothing is
// written outside the library's own folders.

#include "PairingTestSupport.h"

#include "Peerwick/QFContextLine.h"
#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "testsupport/KeyedArchiveFixture.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TemporaryHome.h"

#include <QDirIterator>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

using namespace pairingtest;
using namespace std::chrono_literals;

namespace {

// A phone speaking bytes by hand, on the test's own event loop.
class RawPhone
{
public:
    // Events are processed during the wait because the handler listens in this same process.
    explicit RawPhone(quint16 port)
    {
        mSocket.connectToHost(QStringLiteral("127.0.0.1"), port);
        EXPECT_TRUE(testsupport::processEventsUntil([this] { return mSocket.state() == QAbstractSocket::ConnectedState; }));
    }
    // The write only queues the bytes. They leave as the event loop turns, so a wait has to follow
    // before their effect can be checked.
    void send(const QByteArray &bytes) { mSocket.write(bytes); }
    bool isClosed() const { return mSocket.state() == QAbstractSocket::UnconnectedState; }
    bool waitForClose()
    {
        return testsupport::processEventsUntil([this] { return isClosed(); });
    }
    // Gathers everything received since the connection began and compares the whole of it, so an
    // extra byte fails the wait, and a second call would have to expect the earlier bytes too.
    bool waitForBytes(const QByteArray &expected)
    {
        return testsupport::processEventsUntil([&] {
            mReceived += mSocket.readAll();
            return mReceived == expected;
        });
    }
    // Qt sends what is still queued before it closes, so bytes given to send() are not cut off
    // here.
    void close() { mSocket.disconnectFromHost(); }

private:
    QTcpSocket mSocket;
    QByteArray mReceived;
};

// Every file under the home folder but the library's, the settings and the
// published services.
QStringList filesWritten(const QStringList &kept)
{
    QStringList files;
    // Hidden entries are included so that a file dropped into a dot folder is found as well.
    QDirIterator it(testsupport::currentHome().path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (std::none_of(kept.begin(), kept.end(), [&path](const QString &folder) { return path.startsWith(folder); }))
            files << path;
    }
    // The iterator promises no order, and the lists taken before and after a peer are compared
    // element by element.
    files.sort();
    return files;
}

// The main thread handles its events while the peer does what it does.
bool mainThreadTurns()
{
    // A zero timer fires only when the event loop turns, so a handler that does not return from a
    // peer's bytes would hold this up.
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    return testsupport::processEventsUntil([&turned] { return turned; });
}

// Publishes with a manual clock, so a test moves the handler's time forward instead of waiting for
// it.
class HostilePeers : public PairingFixture
{
protected:
    void SetUp() override
    {
        PairingFixture::SetUp();
        publish(clock);
    }

    // A phone asked, accepted through the sheet, and told so.
    std::unique_ptr<RawPhone> acceptedPhone(const QString &name)
    {
        // The order matters: the context line raises the question, the button answers it, and the
        // "Accepted" packet shows that the handler is done with it. What a test sends afterwards
        // is therefore read as packets of an accepted phone.
        auto phone = std::make_unique<RawPhone>(handler->port());
        phone->send(QFContextLineBuild(name));
        answerInviteSheet(QStringLiteral("Accept"));
        EXPECT_TRUE(phone->waitForBytes(QFFrameParser::encode(QFPacketTypeAcceptInfo, "Accepted"))) << qPrintable(name);
        return phone;
    }

    // The newline ends the context line: the name "Raw 1" gives "1.5-Raw 1" and a line feed.
    static QByteArray QFContextLineBuild(const QString &name) { return "1.5-" + name.toUtf8() + "\n"; }

    QStringList written() const
    {
        return filesWritten({ library.packagePath(), services.path(),
                              testsupport::currentHome().path() + QStringLiteral("/.config/pixmosa/") });
    }

    // Lent to the handler by reference. TearDown() drops the fixture's handler before this member
    // is destroyed.
    testsupport::ManualClock clock;
};

} // namespace

TEST_F(HostilePeers, PeersBeforeTheQuestionAreClosed)
{
    // The first row sends 65536 bytes without a newline, the second a complete line that is too
    // long at 2048 bytes plus its newline, and the third nothing at all.
    const struct
    {
        const char *what;
        QByteArray bytes;
        std::chrono::milliseconds silence;
    } rows[] = {
        { "a context line that never ends", QByteArray(64 * 1024, 'a'), 0ms },
        { "a context line of 2 KiB", QByteArray(2048, 'b') + '\n', 0ms },
        { "silence for 6 s", QByteArray(), 6s },
    };
    for (const auto &row : rows) {
        const QStringList before = written();
        RawPhone phone(handler->port());
        phone.send(row.bytes);
        EXPECT_TRUE(mainThreadTurns()) << row.what;
        if (row.silence > 0ms) {
            // Tests the time limit from both sides: 1 ms before it the connection must still be
            // open, and then the rest of the silence passes. The two steps add up to the row's
            // 6000 ms: (allowed - 1) + (6000 - allowed + 1).
            const std::chrono::milliseconds allowed(QFContextLine::kReadTimeoutMs);
            clock.advance(allowed - 1ms);
            EXPECT_TRUE(mainThreadTurns());
            EXPECT_FALSE(phone.isClosed()) << row.what << ": closed before its time";
            clock.advance(row.silence - allowed + 1ms);
        }
        EXPECT_TRUE(phone.waitForClose()) << row.what;
        // The peer is turned away before the user is asked anything.
        EXPECT_EQ(inviteSheet(), nullptr) << row.what;
        EXPECT_EQ(written(), before) << row.what;
    }
}

TEST_F(HostilePeers, PeersAfterTheQuestionGetTheirConnectionClosedOrTheirPacketDropped)
{
    // References are positions in this list: 0 is "$null", 1 the dictionary, 2 the key "Image", 3
    // the URL object, 4 its class and 5 the dictionary's class. The closing 1 names the dictionary
    // as root, so it reads as "Image" mapped to a URL where plain values are expected. Inserting
    // an object would shift every number after it.
    const QByteArray archiveOfAnotherClass = testsupport::keyedArchiveOfObjects(
        { QStringLiteral("$null"),
          QVariantMap { { QStringLiteral("NS.keys"), QVariantList { testsupport::archivedReference(2) } },
                        { QStringLiteral("NS.objects"), QVariantList { testsupport::archivedReference(3) } },
                        { QStringLiteral("$class"), testsupport::archivedReference(5) } },
          QStringLiteral("Image"),
          QVariantMap { { QStringLiteral("NS.relative"), QStringLiteral("file:///etc/passwd") }, { QStringLiteral("$class"), testsupport::archivedReference(4) } },
          testsupport::archivedClass({ QStringLiteral("NSURL"), QStringLiteral("NSObject") }),
          testsupport::archivedClass({ QStringLiteral("NSDictionary"), QStringLiteral("NSObject") }) },
        1);
    // The header announces 1048576 bytes but only 102400 follow, so the file is still incomplete
    // when the phone closes.
    const QByteArray fileHeaderOnly = QFFrameParser::encode(QFPacketTypeFileName, "clip.mov")
        + QFFrameParser::encodeHeader(QFPacketTypeFileData, 1024 * 1024) + QByteArray(100 * 1024, 'm');
    // In the first row 0xffffffff is 4294967295, and just 5 bytes follow the header, so the close
    // has to come from the announced length and not from the amount received. The two rows with
    // path characters in the name send a whole file of 7 bytes, and the later check of written
    // files shows that the name led nowhere outside the kept folders.
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool closed;     // else the packet is dropped and the connection kept
        bool closeAfter; // the phone closes its end once the bytes are in
        // Part of a log message that shows the handler has dealt with the bytes. Waiting for it
        // keeps the later checks from passing merely because nothing was read yet.
        const char *logged;
    } rows[] = {
        { "a length field of 4 GiB - 1", QFFrameParser::encodeHeader(0, 0xffffffffu) + "start", true, false, "a packet of 4294967295 bytes" },
        { "a file name \"../x\"", QFFrameParser::encode(QFPacketTypeFileName, "../x") + QFFrameParser::encode(QFPacketTypeFileData, "payload"),
          false, false, "is no movie" },
        { "a file name with a \"/\"", QFFrameParser::encode(QFPacketTypeFileName, "a/b") + QFFrameParser::encode(QFPacketTypeFileData, "payload"),
          false, false, "is no movie" },
        { "an empty accept payload", QFFrameParser::encode(QFPacketTypeAcceptInfo, {}), false, false, "an answer to no invitation" },
        { "a stream closed in the middle of a file", fileHeaderOnly, true, true, "Did disconnect from device" },
        { "an archive holding a class outside the list", QFFrameParser::encode(0, archiveOfAnotherClass), false, false,
          "is not taken" },
    };
    int row = 0;
    for (const auto &r : rows) {
        // Made anew for each row, so a message from an earlier phone cannot satisfy this row's
        // waits.
        testsupport::LogCapture log;
        const QStringList before = written();
        const QStringList videosBefore = QDir(library.packagePath() + QStringLiteral("/Videos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The counter gives the phones the names "Raw 1" to "Raw 6", so a failure to pair can be
        // told apart by name.
        const std::unique_ptr<RawPhone> phone = acceptedPhone(QStringLiteral("Raw %1").arg(++row));
        phone->send(r.bytes);
        EXPECT_TRUE(mainThreadTurns()) << r.what;
        if (r.closeAfter) {
            // The phone may close only once the transfer has visibly begun, by a log message or a
            // folder under Videos. Closing sooner might end the connection before there is a file
            // to break off.
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return log.contains(QStringLiteral("Recieved file")) || !QDir(library.packagePath() + QStringLiteral("/Videos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(); }))
                << r.what;
            phone->close();
        }
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return log.contains(QString::fromUtf8(r.logged)); }))
            << r.what << ":\n"
            << qPrintable(log.messages().join(u'\n'));
        if (r.closed) {
            EXPECT_TRUE(phone->waitForClose()) << r.what;
        } else {
            // One more turn lets a close that is already on its way arrive, so that an open
            // connection here means something. The phone then closes its own end, and both
            // branches go on to the same disconnect message.
            EXPECT_TRUE(mainThreadTurns());
            EXPECT_FALSE(phone->isClosed()) << r.what << ": the connection was closed";
            phone->close();
        }
        // The library is looked at only after the handler has noticed the disconnect, since an
        // unfinished file is not given up before that.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return log.contains(QStringLiteral("Did disconnect from device Raw")); })) << r.what;
        // Documents received from a phone have type 6, so no row may exist whatever the peer sent.
        EXPECT_TRUE(library.rows(QStringLiteral("SELECT DocumentKey FROM Documents WHERE DocumentType = 6")).isEmpty()) << r.what;
        // Polled and not checked once, because the folder made for a transfer may go a little
        // later than the disconnect is logged.
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            return QDir(library.packagePath() + QStringLiteral("/Videos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot) == videosBefore;
        })) << r.what
            << ": a document folder stays";
        EXPECT_EQ(written(), before) << r.what;
    }
}
