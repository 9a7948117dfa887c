/*
 * Checks the wire form of LinkMessage without a socket. Messages of each kind are encoded to a
 * frame, stripped of the length header and decoded again; damaged payloads are assembled field by
 * field with WireWriter and have to fail with MalformedMessage and a telling reason. The last test
 * covers messages that cannot be encoded at all.
 */
#include "platform/ipc/LinkMessage.h"

#include "platform/ipc/LinkError.h"
#include "platform/ipc/WireFormat.h"
#include "platform/ipc/WireWriter.h"

#include <QPoint>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks that the length header counts the payload without itself, then returns a view of the
// rest. The view points into the frame, so the frame has to outlive it.
QByteArrayView payloadOf(const QByteArray &frame)
{
    EXPECT_EQ(qFromBigEndian<quint32>(frame.constData()), quint32(frame.size() - LinkMessage::kFrameHeaderSize));
    return QByteArrayView(frame).sliced(LinkMessage::kFrameHeaderSize);
}

// The frame is kept in a local variable because decode reads from a view into it. A failed decode
// is recorded and yields a default message, so the caller's comparisons can still run.
LinkMessage roundTrip(const LinkMessage &message)
{
    const Result<QByteArray> frame = message.encodeFrame();
    EXPECT_TRUE(frame.ok()) << frame.error().localizedDescription().toStdString();
    const Result<LinkMessage> decoded = LinkMessage::decode(payloadOf(*frame));
    EXPECT_TRUE(decoded.ok()) << decoded.error().localizedDescription().toStdString();
    return decoded.valueOr(LinkMessage());
}

// A payload with the given header and whatever follows it.
QByteArray payload(quint8 version, quint8 kind, const std::function<void(WireWriter &)> &fields)
{
    QByteArray bytes;
    {
        WireWriter writer(bytes);
        writer.writeByte(version);
        writer.writeByte(kind);
        // Any serial would do, as no case looks at it; it fills the eight bytes between the kind
        // and the fields.
        writer.writeUInt64(9);
        fields(writer);
    }
    return bytes;
}

} // namespace

TEST(LinkMessage, EveryKindRoundTrips)
{
    // Mixes an integer, a nested dictionary and a null, so a null at the end of the list has to
    // survive as an argument of its own.
    const QVariantList arguments { qint64(3), QVariantMap { { QStringLiteral("Scale"), 2.0 } }, QVariant() };
    const LinkMessage call = roundTrip(
        LinkMessage::call(42, QStringLiteral("userDefaults"), QStringLiteral("setObject:forKey:"), arguments));
    EXPECT_EQ(call.kind, LinkMessage::Kind::Call);
    EXPECT_EQ(call.serial, 42u);
    EXPECT_EQ(call.objectName, QStringLiteral("userDefaults"));
    EXPECT_EQ(call.operation, QStringLiteral("setObject:forKey:"));
    EXPECT_EQ(call.arguments, arguments);

    // An empty object name goes with requests to the root object. The serial is 0 because no reply
    // has to be matched to the message.
    const LinkMessage oneWay = roundTrip(LinkMessage::oneWay(QString(), QStringLiteral("parentAppDidLaunch"), {}));
    EXPECT_EQ(oneWay.kind, LinkMessage::Kind::OneWay);
    EXPECT_EQ(oneWay.serial, 0u);
    EXPECT_TRUE(oneWay.objectName.isEmpty());
    EXPECT_TRUE(oneWay.arguments.isEmpty());

    const LinkMessage reply = roundTrip(LinkMessage::reply(42, QStringLiteral("done")));
    EXPECT_EQ(reply.kind, LinkMessage::Kind::Reply);
    EXPECT_EQ(reply.result, QVariant(QStringLiteral("done")));

    // User-info entries without a wire form stay behind; the rest travels.
    const Error error(QStringLiteral("KLCaptureErrorDomain"), -3,
                      { { kLocalizedDescriptionKey, QStringLiteral("The capture failed.") }, { QStringLiteral("Where"), QPoint() } });
    // The code -3 has to come back negative although the field takes up an unsigned 64-bit slot on
    // the wire.
    const LinkMessage errorReply = roundTrip(LinkMessage::errorReply(42, error));
    EXPECT_EQ(errorReply.kind, LinkMessage::Kind::ErrorReply);
    EXPECT_EQ(errorReply.error,
              Error(QStringLiteral("KLCaptureErrorDomain"), -3, { { kLocalizedDescriptionKey, QStringLiteral("The capture failed.") } }));
}

TEST(LinkMessage, RefusesMalformedPayloads)
{
    // The valid fields of a call: object name, operation and an argument array. Cases that use
    // them are wrong in one other place only, so the reason found is the one under test.
    const auto callFields = [](WireWriter &w) {
        w.writeString(QString());
        w.writeString(QStringLiteral("op"));
        EXPECT_TRUE(w.writeValue(QVariantList()).isNull());
    };
    // Kind 1 is a call and kind 4 an error reply, which carries a domain, a code and a dictionary.
    // Each entry breaks one rule and names the part of the error text that identifies it.
    const struct
    {
        const char *label;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        { "empty", QByteArray(), "truncated" },
        { "other version", payload(9, 1, callFields), "unsupported format version 9" },
        { "unknown kind", payload(1, 77, callFields), "unknown message kind 77" },
        { "arguments not an array", payload(1, 1, [](WireWriter &w) {
              w.writeString(QString());
              w.writeString(QStringLiteral("op"));
              EXPECT_TRUE(w.writeValue(QStringLiteral("not a list")).isNull());
          }),
          "not an array" },
        { "error without domain", payload(1, 4, [](WireWriter &w) {
              // The code and dictionary after the empty domain are well formed, so the domain
              // alone causes the refusal.
              w.writeString(QString());
              w.writeUInt64(1);
              EXPECT_TRUE(w.writeValue(QVariantMap()).isNull());
          }),
          "without an error domain" },
        { "error info not a dictionary", payload(1, 4, [](WireWriter &w) {
              w.writeString(QStringLiteral("D"));
              w.writeUInt64(1);
              EXPECT_TRUE(w.writeValue(QVariantList()).isNull());
          }),
          "not a dictionary" },
        { "trailing bytes", payload(1, 1, [&](WireWriter &w) {
              // A complete call with one more byte: decoding must consume the payload exactly, not
              // just find enough in it.
              callFields(w);
              w.writeByte(0);
          }),
          "1 bytes after the end" },
        { "truncated call", payload(1, 1, [](WireWriter &w) { w.writeString(QString()); }), "truncated" },
    };
    for (const auto &c : cases) {
        const Result<LinkMessage> decoded = LinkMessage::decode(c.bytes);
        // Stops at a payload that was accepted, since the checks below need an error to look at.
        ASSERT_FALSE(decoded.ok()) << c.label;
        EXPECT_TRUE(isLinkError(decoded.error(), LinkErrorCode::MalformedMessage)) << c.label;
        EXPECT_TRUE(decoded.error().localizedDescription().contains(QLatin1String(c.reason)))
            << c.label << ": " << decoded.error().localizedDescription().toStdString();
    }
}

TEST(LinkMessage, EncodingRefusesMessagesBeyondTheLimit)
{
    // The data alone has exactly the allowed size, so the fields around it take the payload over
    // the limit.
    const QByteArray tooLarge(LinkMessage::kMaximumPayloadSize, Qt::Uninitialized);
    const Result<QByteArray> frame = LinkMessage::call(1, QString(), QStringLiteral("importData:"), { tooLarge }).encodeFrame();
    EXPECT_TRUE(isLinkError(frame.error(), LinkErrorCode::MessageTooLarge));
    // Building a reply from a value without a wire form raises nothing yet; the error comes from
    // encodeFrame.
    const Result<QByteArray> unencodable = LinkMessage::reply(1, QPoint()).encodeFrame();
    EXPECT_TRUE(isLinkError(unencodable.error(), LinkErrorCode::NotPropertyList));
}
