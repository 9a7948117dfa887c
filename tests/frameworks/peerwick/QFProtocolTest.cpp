// The parts of the pairing protocol that are pure: names, the context line,
// the version rules and the framing.

#include "Peerwick/QFCompatibility.h"
#include "Peerwick/QFContextLine.h"
#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFServiceName.h"

#include "platform/foundation/VersionComparator.h"

#include <QList>
#include <gtest/gtest.h>

// Checks the text and byte rules of peer pairing with tables of inputs and expected results,
// without a connection or a running peer. A service name and a context line are each built once
// and then parsed from several spellings, the version comparator is pinned pair by pair, and the
// pairing rules are tried on versions near their limits. The framing tests encode messages into a
// stream and feed it back through the parser, whose memory of a half-read message between calls is
// what they exercise. Each parser therefore serves one stream and is then dropped.
TEST(QFServiceName, BuildsAndSplitsTheFieldsOfAServiceName)
{
    EXPECT_EQ(QFServiceName::build(QStringLiteral("1.0"), QStringLiteral("Studio")), QStringLiteral("1.0-sup-Studio"));
    // The first two hyphens separate the fields, so "1.0-sup-Studio-2" gives the peer "Studio-2"
    // with its own hyphen kept. A name that stops early leaves the later fields empty: "1.0" has
    // neither a supported version nor a peer.
    const struct
    {
        QString name, version, supported, peer;
    } cases[] = {
        { QStringLiteral("1.0-sup-Studio-2"), QStringLiteral("1.0"), QStringLiteral("sup"), QStringLiteral("Studio-2") },
        { QStringLiteral("1.0-sup-Studio"), QStringLiteral("1.0"), QStringLiteral("sup"), QStringLiteral("Studio") },
        { QStringLiteral("1.0-sup-Studio #2"), QStringLiteral("1.0"), QStringLiteral("sup"), QStringLiteral("Studio #2") },
        { QStringLiteral("1.0-sup"), QStringLiteral("1.0"), QStringLiteral("sup"), QString() },
        { QStringLiteral("1.0"), QStringLiteral("1.0"), QString(), QString() },
    };
    for (const auto &c : cases) {
        const QFServiceName parsed = QFServiceName::parse(c.name);
        EXPECT_EQ(parsed.version, c.version) << qPrintable(c.name);
        EXPECT_EQ(parsed.supportedVersion, c.supported) << qPrintable(c.name);
        EXPECT_EQ(parsed.peerId, c.peer) << qPrintable(c.name);
    }
}

TEST(QFContextLine, BuildsAndReadsTheLineThatOpensAConnection)
{
    // The line is built with its closing newline, whereas the rows below are given to parse()
    // without one.
    EXPECT_EQ(QFContextLine::build(QStringLiteral("1.5"), QStringLiteral("Phone-X")), QByteArray("1.5-Phone-X\n"));
    // Here the first hyphen alone separates, so all of "Phone-X" is the peer; there is no
    // supported version in between as in a service name. The bytes c3 b6 in the last row are one
    // UTF-8 letter, so the peer has to be decoded as UTF-8 and not byte by byte.
    const struct
    {
        QByteArray line;
        QString version, peer;
    } cases[] = {
        { "1.5-Phone-X", QStringLiteral("1.5"), QStringLiteral("Phone-X") },
        { "1.5-Phone", QStringLiteral("1.5"), QStringLiteral("Phone") },
        { "1.5", QStringLiteral("1.5"), QString() },
        { "", QString(), QString() },
        { "2.0-Bj\xc3\xb6rn's phone", QStringLiteral("2.0"), QStringLiteral("Björn's phone") },
    };
    for (const auto &c : cases) {
        const QFContextLine parsed = QFContextLine::parse(c.line);
        EXPECT_EQ(parsed.version, c.version) << c.line.constData();
        EXPECT_EQ(parsed.peerId, c.peer) << c.line.constData();
    }
}

// The pairing rules rely on exactly this order of the shared comparator.
TEST(QFCompatibility, TheVersionOrderIsTheProtocols)
{
    using platform::VersionOrder;
    // The order tells how a stands to b. Parts compare as numbers, so 1.10 is newer than 1.9. Some
    // rows differ from what other comparators give: 1.0a ranks above 1.0b, and 1.00 below 1.0. A
    // change to the comparator that breaks a row also changes which peers pair.
    const struct
    {
        const char *a;
        const char *b;
        VersionOrder order;
    } cases[] = {
        { "1.10", "1.9", VersionOrder::Newer },
        { "1.0.1", "1.0", VersionOrder::Newer },
        { "1.0b", "1.0", VersionOrder::Older },
        { "2", "1.5", VersionOrder::Newer },
        { "1.0a", "1.0b", VersionOrder::Newer },
        { "1.00", "1.0", VersionOrder::Older },
        { "1.0", "sup", VersionOrder::Newer },
        { "1.0", "1.0", VersionOrder::Same },
        { "", "1", VersionOrder::Older },
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::compareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.order) << c.a << " vs " << c.b;
}

TEST(QFCompatibility, DecidesWhichPeersPair)
{
    // An inviting peer needs a name and a high enough version. With nothing advertised, 1.0 passes
    // and 0.9 does not; with "1.5" advertised, 1.5 itself passes and 1.4 does not. "beta" has no
    // leading number and is refused, while "10x" passes despite its letter.
    const struct
    {
        const char *version;
        const char *peer;
        const char *supported; // of the advertising side; empty for none
        bool accepted;
    } inviting[] = {
        { "1.0", "Phone", "", true },
        { "0.9", "Phone", "", false },
        { "1.0", "", "", false },
        { "1.4", "Phone", "1.5", false },
        { "1.5", "Phone", "1.5", true },
        { "2.0", "Phone", "1.5", true },
        { "1.0", "Phone", "1.5", false },
        { "beta", "Phone", "", false },
        { "10x", "Phone", "", true },
    };
    for (const auto &c : inviting) {
        EXPECT_EQ(QFCompatibility::acceptsInvitingPeer(QLatin1String(c.version), QLatin1String(c.peer), QLatin1String(c.supported)), c.accepted)
            << c.version << " " << c.peer << " against " << c.supported;
    }
    // The two answers are independent: 0.5 is compatible but may not be invited, and 101.2.107 may
    // be invited but is not compatible.
    const struct
    {
        const char *version;
        bool compatible;
        bool invitable;
    } advertised[] = {
        { "1.0", true, true },
        { "2.0", true, true },
        { "101.2.107", false, true },
        { "0.5", true, false },
        { "0.7", true, true },
    };
    for (const auto &c : advertised) {
        EXPECT_EQ(QFCompatibility::isCompatiblePeer(QLatin1String(c.version), QStringLiteral("sup")), c.compatible) << c.version;
        EXPECT_EQ(QFCompatibility::canBeInvited(QLatin1String(c.version)), c.invitable) << c.version;
    }
}

namespace {

struct ParsedMessage
{
    quint32 type = 0;
    QByteArray payload;
    // Lets a whole list of messages be compared in one assertion. A null payload equals an empty
    // one, as QByteArray compares contents.
    bool operator==(const ParsedMessage &) const = default;
};

// The messages a stream holds, fed to the parser in pieces of the given sizes
// (the last size repeats).
QList<ParsedMessage> parseInPieces(const QByteArray &stream, const QList<qsizetype> &pieces)
{
    QFFrameParser parser;
    QList<ParsedMessage> messages;
    ParsedMessage current;
    qsizetype offset = 0;
    qsizetype piece = 0;
    while (offset < stream.size()) {
        // The index stops at the last entry, which makes that size repeat, and the outer minimum
        // cuts the final piece to what is left. Sizes { 3, 20 } over 30 bytes give pieces of 3, 20
        // and 7. The list must not be empty and its last size must not be zero, or the loop would
        // never advance.
        const qsizetype size = std::min(pieces.at(std::min(piece++, pieces.size() - 1)), stream.size() - offset);
        QByteArrayView input = QByteArrayView(stream).sliced(offset, size);
        offset += size;
        // One piece may hold the end of a message and several whole ones after it. next() moves
        // the view past what it has read, so it is asked again until None says that it needs more
        // bytes.
        for (;;) {
            const QFFrameParser::Event event = parser.next(input);
            if (event.kind == QFFrameParser::Event::Kind::None)
                break;
            // A header starts a message with an empty payload and each payload event adds to it.
            // Only End puts it in the list, so a message that never completes is missing from the
            // result.
            if (event.kind == QFFrameParser::Event::Kind::Header)
                current = { event.type, {} };
            else if (event.kind == QFFrameParser::Event::Kind::Payload)
                current.payload.append(event.bytes);
            else
                messages.append(current);
        }
    }
    EXPECT_TRUE(parser.isBetweenMessages());
    return messages;
}

} // namespace

TEST(QFFrameParser, ReadsEverySplitOfTheStreamAndEmptyPayloadsAtOnce)
{
    const QByteArray big(5000, 'x'); // more than one piece
    // An empty message stands in the middle and another at the very end, where no later byte could
    // bring out its End.
    const QList<ParsedMessage> sent { { 0, "image" }, { 6, {} }, { 42, big }, { 7, "Disconnect" }, { 0, {} } };
    QByteArray stream;
    for (const ParsedMessage &message : sent)
        stream += QFFrameParser::encode(message.type, message.payload);
    // Little-endian type and length, then the payload.
    EXPECT_EQ(stream.left(13), QByteArray("\0\0\0\0\x05\0\0\0image", 13));
    // Tries each place where a single cut can fall: in the type, in the length, between header and
    // payload, and inside a payload. The stream has 5055 bytes, 40 in five headers and 5015 in
    // payloads. ASSERT stops at the first bad split instead of printing thousands of failures.
    for (qsizetype split = 1; split <= stream.size(); ++split)
        ASSERT_EQ(parseInPieces(stream, { split, stream.size() }), sent) << "split at " << split;
    ASSERT_EQ(parseInPieces(stream, { 1 }), sent) << "one byte at a time";

    // An empty message is complete with its header, with no byte after it.
    QFFrameParser parser;
    const QByteArray header = QFFrameParser::encodeHeader(6, 0);
    QByteArrayView input(header);
    EXPECT_EQ(parser.next(input).kind, QFFrameParser::Event::Kind::Header);
    QByteArrayView nothing;
    EXPECT_EQ(parser.next(nothing).kind, QFFrameParser::Event::Kind::End);
}

TEST(QFFrameParser, HandsPayloadsOnInPiecesAndWaitsForATruncatedOne)
{
    QFFrameParser parser;
    // The header announces 10000 bytes but only 6000 follow, so this message cannot end.
    const QByteArray stream = QFFrameParser::encodeHeader(5, 10000) + QByteArray(6000, 'y');
    QByteArrayView input(stream);
    const QFFrameParser::Event header = parser.next(input);
    EXPECT_EQ(header.length, 10000u);
    qsizetype largest = 0;
    qsizetype total = 0;
    // None ends the loop once the input is used up. 6000 bytes at no more than 2048 each take at
    // least three pieces, such as 2048, 2048 and 1904.
    for (QFFrameParser::Event event = parser.next(input); event.kind != QFFrameParser::Event::Kind::None; event = parser.next(input)) {
        ASSERT_EQ(event.kind, QFFrameParser::Event::Kind::Payload);
        largest = std::max(largest, event.bytes.size());
        total += event.bytes.size();
    }
    EXPECT_EQ(largest, 2048);
    EXPECT_EQ(total, 6000);
    EXPECT_FALSE(parser.isBetweenMessages()) << "the rest of the payload is still to come";
}
