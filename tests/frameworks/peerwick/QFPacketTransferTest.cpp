// The sender and the receiver over real loopback connections, each on its
// connection's own thread.

#include "PeerwickTestSupport.h"

#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "testsupport/ManualClock.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace peerwicktest;

namespace {

// The size is also the seed, so the same size gives the same bytes on every run and a failed
// comparison can be repeated.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator { quint32(size) };
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
// The path comes back even when opening failed. The QFile is closed on return, so the content is
// written out before a caller hands the path on.
QString writeFile(const QDir &folder, const QString &name, const QByteArray &content)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// A file that cannot be opened reads as empty, just like a file of no bytes. A caller that expects
// an empty file has to check separately that it exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A sender on one end and a receiver on the other, their delegates recording.
struct Transfer
{
    // The recorder needs the receiver's address and the receiver its delegate before reading
    // starts, or the first events could find nobody listening. That address is of a member, so a
    // Transfer has to stay where it was built.
    explicit Transfer(ConnectionPair connections = connectionPair())
        : pair(std::move(connections)), sender(pair.connecting, QStringLiteral("Studio")), reciever(pair.accepted, QStringLiteral("Phone"))
    {
        sender.setDelegate(senderEvents);
        recieverEvents->reciever = &reciever;
        reciever.setDelegate(recieverEvents);
        reciever.startRecievingData();
    }

    // Declaration order counts: the sender and the receiver are built from the pair, and are
    // destroyed before the recorders and the pair are.
    ConnectionPair pair;
    std::shared_ptr<SenderEvents> senderEvents = std::make_shared<SenderEvents>();
    std::shared_ptr<RecieverEvents> recieverEvents = std::make_shared<RecieverEvents>();
    QFPacketSender sender;
    QFPacketReciever reciever;
};

} // namespace

TEST(QFPacketTransfer, PacketsFilesAndEmptyMessagesArriveInOrderEachCompletingAsItself)
{
    QTemporaryDir folder;
    // 307217 bytes, deliberately no multiple of 1024, so the last piece of the file is a partial
    // one for any power-of-two block size.
    const QByteArray clip = randomBytes(300 * 1024 + 17);
    const QString clipPath = writeFile(QDir(folder.path()), QStringLiteral("clip.mov"), clip);
    const QString emptyPath = writeFile(QDir(folder.path()), QStringLiteral("empty.mov"), {});
    Transfer transfer;
    const QString downloads = QDir(folder.path()).filePath(QStringLiteral("in"));
    ASSERT_TRUE(QDir().mkpath(downloads));
    // One place is given for two files. The first file uses it up, and the second falls back on
    // the name the sender sends along.
    transfer.recieverEvents->nextPath = QDir(downloads).filePath(QStringLiteral("received.mov"));

    quint64 fileProgress = 0;
    transfer.sender.sendPacket(QFPacket(0, "image record"));
    transfer.sender.sendPacket(QFPacket(9, {})); // an empty application packet is sent, not a failed write
    // Each call overwrites the value with the running total, so what remains after the last call
    // is the full size of the clip. The empty file is sent without a callback and cannot disturb
    // it.
    transfer.sender.sendFileAtPath(clipPath, [&fileProgress](quint64, quint64 total, quint64) { fileProgress = total; });
    // Submitted while the file is under way: each message keeps its own completion.
    transfer.sender.sendPacket(QFPacket(0, "after the file"));
    transfer.sender.sendFileAtPath(emptyPath);
    transfer.sender.sendPacket(QFPacket(QFPacketTypeAcceptInfo, {})); // sent last, empty: delivered at once

    // This message was submitted last and delivery is in order, so once it is here the whole event
    // list can be compared without further waiting.
    ASSERT_TRUE(transfer.recieverEvents->waitFor(QStringLiteral("accepted"))) << qPrintable(transfer.recieverEvents->events.join(u','));
    EXPECT_EQ(transfer.recieverEvents->events,
              (QStringList { QStringLiteral("packet 0"), QStringLiteral("packet 9"), QStringLiteral("file coming"), QStringLiteral("file done"),
                             QStringLiteral("packet 0"), QStringLiteral("file coming"), QStringLiteral("file done"), QStringLiteral("accepted") }));
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(transfer.recieverEvents->files.size(), 2);
    EXPECT_EQ(readFile(transfer.recieverEvents->files.at(0)), clip);
    // Index 2 is the third application packet, after "image record" and the empty type 9 one;
    // files do not take a place in this list.
    EXPECT_EQ(transfer.recieverEvents->packets.at(2).packetInformation(), QByteArray("after the file"));
    // The second file had no place of its own: the name packet put it in the download folder.
    EXPECT_EQ(transfer.recieverEvents->files.at(1), QDir(QFPacketReciever::defaultDownloadFolder()).filePath(QStringLiteral("empty.mov")));
    // Reading the file would not do here, since a missing file and an empty one both read as no
    // bytes.
    EXPECT_TRUE(QFileInfo(transfer.recieverEvents->files.at(1)).isFile());

    // The receiver having everything does not mean the sender's completions have been recorded
    // yet, so they get a wait of their own.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return transfer.senderEvents->events.count(QStringLiteral("file sent")) == 2; }));
    // The three are the two type 0 packets and the type 9 one. The accept notice and the files'
    // name packets are not reported as sent packets.
    EXPECT_EQ(transfer.senderEvents->events.count(QStringLiteral("packet sent")), 3);
    EXPECT_FALSE(transfer.senderEvents->events.contains(QStringLiteral("end")));
    EXPECT_EQ(fileProgress, quint64(clip.size()));
}

// Large files pass the connection's buffers when they can: the bytes still
// arrive whole and in order when the peer reads slowly (the sender's writes
// meet a full connection) and when it sends in bursts of odd sizes (the
// receiver's reads meet bytes already buffered).
TEST(QFPacketTransfer, ALargeFileArrivesWholeAndInOrderWhateverThePeersPace)
{
    QTemporaryDir folder;
    const QByteArray clip = randomBytes(8 * 1024 * 1024 + 5);
    const QString clipPath = writeFile(QDir(folder.path()), QStringLiteral("clip.mov"), clip);

    {
        HandConnection hand;
        RawPeer &peer = hand.peer;
        // Qt stops reading from the system once its own buffer holds this much. The unread rest
        // then fills the system's buffers, and that is what makes the sender's writes meet a full
        // connection.
        peer.socket().setReadBufferSize(16 * 1024);
        QFPacketSender sender(hand.accepted, QStringLiteral("Phone"));
        sender.sendFileAtPath(clipPath);
        // One call to send a file puts two frames on the wire: the bare file name without its
        // folder, then the content.
        const QByteArray expected = QFFrameParser::encode(QFPacketTypeFileName, "clip.mov") + QFFrameParser::encode(QFPacketTypeFileData, clip);
        QByteArray received;
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] {
                peer.socket().waitForReadyRead(5);
                // At most 4096 bytes are taken in a pass, so the 8388613 bytes of the clip need
                // more than 2048 passes.
                received += peer.socket().read(4096);
                // With "at least" rather than "equal", surplus bytes end the wait and show up in
                // the comparison below instead of as a timeout.
                return received.size() >= expected.size();
            },
            std::chrono::seconds(60)))
            << "read slowly: " << received.size() << " of " << expected.size() << " bytes";
        // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of both arrays.
        EXPECT_TRUE(received == expected) << "read slowly: the bytes differ";
    }

    HandConnection hand;
    RawPeer &peer = hand.peer;
    auto events = std::make_shared<RecieverEvents>();
    events->nextPath = QDir(folder.path()).filePath(QStringLiteral("received.mov"));
    QFPacketReciever reciever(hand.accepted, QStringLiteral("Phone"));
    events->reciever = &reciever;
    reciever.setDelegate(events);
    reciever.startRecievingData();
    // No name frame is needed, as the recorder already has a place for the file. The small packet
    // behind it shows that the receiver found the exact end of the file data.
    const QByteArray stream = QFFrameParser::encode(QFPacketTypeFileData, clip) + QFFrameParser::encode(0, "after");
    // The bursts run 1, 8, 57, 400, 2801, 19608, 137257, 160788 and so on, between 1 and 200003
    // bytes. The old burst is added to the position before the next one is computed, and mid()
    // cuts the last one at the end of the stream.
    for (qsizetype sent = 0, burst = 1; sent < stream.size(); sent += burst, burst = burst * 7 % 200003 + 1) {
        peer.socket().write(stream.mid(sent, burst));
        // Pushes the burst to the system now; without it the bursts would pile up in the socket's
        // buffer and lose their odd sizes.
        peer.socket().flush();
    }
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return events->events.contains(QStringLiteral("packet 0")); }, std::chrono::seconds(60)))
        << qPrintable(events->events.join(u','));
    ASSERT_EQ(events->files.size(), 1);
    EXPECT_TRUE(readFile(events->files.first()) == clip) << "sent in bursts: the file differs";
    EXPECT_EQ(events->packets.first().packetInformation(), QByteArray("after"));
}

TEST(QFPacketTransfer, TheDisconnectNoticeIsToldOnBothSides)
{
    Transfer transfer;
    // The sender's side reports this type under its own event and not as an ordinary sent packet,
    // which the last expectation pins down.
    transfer.sender.sendPacket(QFPacket(QFPacketTypeDisconnectInfo, kConnectionDisconnect.toUtf8()));
    EXPECT_TRUE(transfer.recieverEvents->waitFor(QStringLiteral("disconnect")));
    EXPECT_TRUE(transfer.senderEvents->waitFor(QStringLiteral("disconnect sent")));
    EXPECT_FALSE(transfer.senderEvents->events.contains(QStringLiteral("packet sent")));
}

TEST(QFPacketTransfer, TheContextLineGoesAsItsBarePayload)
{
    HandConnection hand;
    RawPeer &peer = hand.peer;
    QFPacketSender sender(hand.accepted, QStringLiteral("Phone"));
    // This type goes out with no frame header, its newline being the only end mark. The packet
    // after it is framed as usual, so the switch between the two forms is covered as well.
    sender.sendPacket(QFPacket(QFPacketTypeContextInfo, "1.0-Studio\n"));
    sender.sendPacket(QFPacket(6, "Accepted"));
    const QByteArray expected = QByteArray("1.0-Studio\n") + QFFrameParser::encode(6, "Accepted");
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        peer.socket().waitForReadyRead(10);
        return peer.received().size() >= expected.size();
    }));
    EXPECT_EQ(peer.received(), expected);
}

TEST(QFPacketTransfer, FileNamesNameAFileInTheDownloadFolderAndNothingElse)
{
    // The count of entries at the end relies on the download folder starting out empty, so the
    // home has to be in place before the folder is asked for.
    testsupport::TemporaryHome home;
    const QDir downloads(QFPacketReciever::defaultDownloadFolder());
    HandConnection hand;
    RawPeer &peer = hand.peer;
    auto events = std::make_shared<RecieverEvents>();
    QFPacketReciever reciever(hand.accepted, QStringLiteral("Phone"));
    reciever.setDelegate(events);
    reciever.startRecievingData();

    // Name and content go in one write, so the receiver may find both frames, or several files, in
    // a single read.
    const auto sendFile = [&peer](const QByteArray &name, const QByteArray &content) {
        peer.send(QFFrameParser::encode(QFPacketTypeFileName, name) + QFFrameParser::encode(QFPacketTypeFileData, content));
    };
    sendFile("clip.mov", "first");
    sendFile("clip.mov", "second"); // never over the first
    sendFile("../escape.mov", "up");
    sendFile("sub/escape.mov", "down");
    sendFile("..", "dots");
    sendFile("", "nothing");
    // The \a is a single control character inside the name, not a backslash and a letter.
    sendFile("bell\a.mov", "control");
    // A refused file still reports itself done, with an empty path, so all seven are counted.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return events->files.size() == 7; })) << qPrintable(events->events.join(u','));
    EXPECT_EQ(events->files.at(0), downloads.filePath(QStringLiteral("clip.mov")));
    EXPECT_EQ(events->files.at(1), downloads.filePath(QStringLiteral("clip 2.mov")));
    EXPECT_EQ(readFile(events->files.at(0)), QByteArray("first"));
    EXPECT_EQ(readFile(events->files.at(1)), QByteArray("second"));
    // Indexes 2 to 6 are the five names from "../escape.mov" to the one with the control
    // character.
    for (qsizetype refused = 2; refused < 7; ++refused)
        EXPECT_TRUE(events->files.at(refused).isEmpty()) << "file " << refused << " went to " << qPrintable(events->files.at(refused));
    // Hidden entries are listed too, so a leftover whose name starts with a dot would be noticed.
    EXPECT_EQ(downloads.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
    // The listing above covers the download folder only, so the parent folder is checked by
    // itself.
    EXPECT_FALSE(QFileInfo::exists(downloads.filePath(QStringLiteral("../escape.mov"))));
    EXPECT_TRUE(peer.isConnected()) << "a refused name ends nothing";
}

TEST(QFPacketTransfer, TheReceiverKeepsToItsLimits)
{
    QTemporaryDir folder;
    // The receiver lives on the heap so that the address given to the recorder stays valid when
    // the owner is returned.
    const auto receiverOn = [](std::shared_ptr<QFConnection> connection, QFPacketReciever::Limits limits,
                               const std::shared_ptr<RecieverEvents> &events) {
        auto reciever = std::make_unique<QFPacketReciever>(std::move(connection), QStringLiteral("Phone"), limits);
        events->reciever = reciever.get();
        reciever->setDelegate(events);
        reciever->startRecievingData();
        return reciever;
    };
    // The first case announces 4294967295 bytes and sends five, so the refusal has to come from
    // the length alone. The second sends 2000 bytes against a limit of 1000. The third demands
    // more free space than a volume has. The last promises 100000 bytes and delivers 5000. Empty
    // braces mean the default limits.
    const struct
    {
        const char *what;
        QByteArray bytes;
        QFPacketReciever::Limits limits;
    } cases[] = {
        { "a packet of 4 GiB - 1 held in memory", QFFrameParser::encodeHeader(0, 0xffffffffu) + "start", {} },
        { "a packet over the limit", QFFrameParser::encode(0, QByteArray(2000, 'z')), { 1000, qint64(64) << 20, 10000 } },
        { "a file that would fill the volume", QFFrameParser::encode(QFPacketTypeFileData, "data"), { quint64(64) << 20, std::numeric_limits<qint64>::max() / 2, 10000 } },
        { "a stream closed in the middle of a file", QFFrameParser::encodeHeader(QFPacketTypeFileData, 100000) + QByteArray(5000, 'f'), {} },
    };
    for (const auto &c : cases) {
        HandConnection hand;
        RawPeer &peer = hand.peer;
        auto events = std::make_shared<RecieverEvents>();
        const QString partial = QDir(folder.path()).filePath(QStringLiteral("partial.mov"));
        events->nextPath = partial;
        const auto reciever = receiverOn(hand.accepted, c.limits, events);
        // Shared and atomic, because the block can run on the connection's thread while the test
        // polls the value, and the block keeps its own hold on it.
        auto downloaded = std::make_shared<std::atomic<quint64>>(0);
        reciever->setDownloadProgressBlock([downloaded](quint64, quint64 total, quint64) { *downloaded = total; });
        peer.send(c.bytes);
        // The word "closed" in the description selects this path, so rewording a case changes how
        // it is run.
        if (QByteArray(c.what).contains("closed")) {
            // Hanging up before all 5000 bytes are counted and the file exists could miss the
            // middle of the file, and the check for a removed partial file would prove nothing.
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(partial) && *downloaded == 5000; })) << c.what;
            peer.socket().disconnectFromHost();
        }
        EXPECT_TRUE(events->waitFor(QStringLiteral("end"))) << c.what;
        EXPECT_FALSE(QFileInfo::exists(partial)) << c.what << ": the partial file stays";
        EXPECT_TRUE(events->packets.isEmpty()) << c.what;
        // In the closed case the peer hung up itself, so its closed connection would say nothing
        // about the receiver.
        if (!QByteArray(c.what).contains("closed")) {
            EXPECT_TRUE(peer.waitForClose()) << c.what << ": the connection stays open";
        }
    }
}

TEST(QFPacketTransfer, AFileWhosePlaceIsNotGivenInTimeEndsTheConnection)
{
    // Declared before the connections that are given it, so it outlives them.
    testsupport::ManualClock clock;
    ConnectionPair pair = connectionPair(clock);
    auto events = std::make_shared<RecieverEvents>();
    // The recorder then keeps the answer in pendingReady instead of giving it, which leaves the
    // receiver waiting for a place.
    events->answerFileComing = false;
    QFPacketReciever reciever(pair.accepted, QStringLiteral("Phone"));
    reciever.setDelegate(events);
    reciever.startRecievingData();
    QFPacketSender sender(pair.connecting, QStringLiteral("Studio"));
    QTemporaryDir folder;
    sender.sendFileAtPath(writeFile(QDir(folder.path()), QStringLiteral("clip.mov"), "content"));
    ASSERT_TRUE(events->waitFor(QStringLiteral("file coming")));
    // The clock is moved on the connection's own thread. The wait may last 10000 ms: at 9999 the
    // connection still stands, and one more millisecond ends it.
    runOnConnection(*pair.accepted, [&clock] { clock.advance(std::chrono::milliseconds(9999)); });
    EXPECT_FALSE(events->ended);
    runOnConnection(*pair.accepted, [&clock] { clock.advance(std::chrono::milliseconds(1)); });
    EXPECT_TRUE(events->waitFor(QStringLiteral("end")));
    events->pendingReady(); // too late: nothing more happens
    EXPECT_FALSE(events->events.contains(QStringLiteral("file done")));
}
