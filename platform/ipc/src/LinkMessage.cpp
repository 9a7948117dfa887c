/*
 * Turns link messages into length-prefixed binary frames and back. Encoding writes a placeholder
 * length, the format version, the kind and the serial, then the fields that belong to the kind,
 * and fills in the length last. Decoding takes the payload without its length and reads the same
 * fields in the same order, so a change to one side needs the same change to the other. Decoding
 * collects failures in the reader and looks at them at the end, which lets no half-read message
 * out.
 */
#include "platform/ipc/LinkMessage.h"

#include "platform/ipc/LinkError.h"
#include "platform/ipc/WireReader.h"
#include "platform/ipc/WireWriter.h"

#include <QtEndian>

namespace platform {

namespace {

// The entries of an error's user info that have a wire form; an underlying error
// object, say, stays behind.
QVariantMap wireUserInfo(const QVariantMap &userInfo)
{
    // Each value is written to a scratch buffer as a trial and kept only if the writer accepts it.
    // One unsendable entry thus costs only itself, not the whole error reply.
    QVariantMap sendable;
    QByteArray scratch;
    for (auto it = userInfo.cbegin(); it != userInfo.cend(); ++it) {
        scratch.clear();
        if (!WireWriter(scratch).writeValue(it.value()))
            sendable.insert(it.key(), it.value());
    }
    return sendable;
}

// Checked on the raw byte. A new kind has to lie between these two, or the bounds must move with
// it.
bool isKnownKind(quint8 kind)
{
    return kind >= quint8(LinkMessage::Kind::Call) && kind <= quint8(LinkMessage::Kind::ErrorReply);
}

} // namespace

LinkMessage LinkMessage::call(quint64 serial, const QString &objectName, const QString &operation,
                              const QVariantList &arguments)
{
    LinkMessage message;
    message.kind = Kind::Call;
    message.serial = serial;
    message.objectName = objectName;
    message.operation = operation;
    message.arguments = arguments;
    return message;
}

// One-way messages carry serial 0.
LinkMessage LinkMessage::oneWay(const QString &objectName, const QString &operation, const QVariantList &arguments)
{
    LinkMessage message = call(0, objectName, operation, arguments);
    message.kind = Kind::OneWay;
    return message;
}

LinkMessage LinkMessage::reply(quint64 serial, const QVariant &result)
{
    LinkMessage message;
    message.kind = Kind::Reply;
    message.serial = serial;
    message.result = result;
    return message;
}

LinkMessage LinkMessage::errorReply(quint64 serial, const Error &error)
{
    LinkMessage message;
    message.kind = Kind::ErrorReply;
    message.serial = serial;
    message.error = error;
    return message;
}

Result<QByteArray> LinkMessage::encodeFrame() const
{
    // Room for most messages at once, so that the many small writes of a
    // message never grow the frame on the way.
    constexpr qsizetype kUsualFrameSize = 512;
    QByteArray frame;
    frame.reserve(kUsualFrameSize);
    if (Error refused = appendFrame(frame))
        return refused;
    return frame;
}

// Appends one frame behind whatever the buffer already holds. On refusal the buffer is cut back to
// its former size, so frames queued earlier stay intact and no partial frame follows them.
Error LinkMessage::appendFrame(QByteArray &output) const
{
    const qsizetype start = output.size();
    qsizetype end = start;
    Error refused;
    {
        // The limit is a position in the whole buffer, not a frame size, hence the added start.
        WireWriter writer(output, start + kFrameHeaderSize + kMaximumPayloadSize);
        writer.writeUInt32(0); // the payload's length, known at the end
        writer.writeByte(kFormatVersion);
        writer.writeByte(quint8(kind));
        writer.writeUInt64(serial);
        switch (kind) {
        case Kind::Call:
        case Kind::OneWay:
            writer.writeString(objectName);
            writer.writeString(operation);
            refused = writer.writeArray(arguments);
            break;
        case Kind::Reply:
            refused = writer.writeValue(result);
            break;
        case Kind::ErrorReply:
            writer.writeString(error.domain());
            // The code crosses as its unsigned bit pattern: -1 is written as 18446744073709551615,
            // and the cast in decode() turns it into -1 again.
            writer.writeUInt64(quint64(error.code()));
            refused = writer.writeValue(wireUserInfo(error.userInfo()));
            break;
        }
        end = writer.size();
    }
    // Texts and data are held to the limit as they are written; the fixed-size fields can still pass it.
    const qsizetype payloadSize = end - start - kFrameHeaderSize;
    if (!refused && payloadSize > kMaximumPayloadSize) {
        refused = linkError(LinkErrorCode::MessageTooLarge,
                            QStringLiteral("the message is larger than the link's limit of %1 bytes").arg(kMaximumPayloadSize));
    }
    if (refused) {
        output.truncate(start);
        return refused;
    }
    // The length counts only the bytes behind the header. A payload of 300 bytes puts 00 00 01 2C
    // over the placeholder.
    qToBigEndian(quint32(payloadSize), output.data() + start);
    return {};
}

Result<LinkMessage> LinkMessage::decode(QByteArrayView payload, WireNames *names)
{
    WireReader reader(payload, names);
    LinkMessage message;
    const std::optional<quint8> version = reader.readByte();
    if (version && *version != kFormatVersion)
        reader.fail(QStringLiteral("unsupported format version %1").arg(*version));
    const std::optional<quint8> kind = reader.readByte();
    if (kind && !isKnownKind(*kind))
        reader.fail(QStringLiteral("unknown message kind %1").arg(*kind));
    // Missing fields get defaults so that reading can go on without a check after each step. The
    // defaults never reach the caller, because the reader has failed by then and the final check
    // returns its error.
    message.kind = Kind(kind.value_or(0));
    message.serial = reader.readUInt64().value_or(0);
    if (message.isRequest()) {
        message.objectName = reader.readString().value_or(QString());
        message.operation = reader.readString().value_or(QString());
        // An empty result can mean that the reader failed, which has its own error text, or that a
        // value of another type was there. Only the second case needs a message here.
        if (std::optional<QVariantList> arguments = reader.readList())
            message.arguments = std::move(*arguments);
        else if (!reader.hasFailed())
            reader.fail(QStringLiteral("the arguments are not an array"));
    } else if (message.kind == Kind::Reply) {
        message.result = reader.readValue().value_or(QVariant());
    } else if (message.kind == Kind::ErrorReply) {
        const QString domain = reader.readString().value_or(QString());
        const qint64 code = qint64(reader.readUInt64().value_or(0));
        const std::optional<QVariant> userInfo = reader.readValue();
        // The type is checked explicitly because toMap() would quietly make an empty map of most
        // other types.
        if (userInfo && userInfo->metaType().id() != QMetaType::QVariantMap)
            reader.fail(QStringLiteral("the error's user info is not a dictionary"));
        if (!reader.hasFailed() && domain.isEmpty())
            reader.fail(QStringLiteral("an error reply without an error domain"));
        message.error = Error(domain, code, userInfo.value_or(QVariant()).toMap());
    }
    // A payload holds exactly one message, so leftover bytes make it malformed.
    if (!reader.hasFailed() && !reader.atEnd())
        reader.fail(QStringLiteral("%1 bytes after the end of the message").arg(reader.remaining()));
    if (reader.hasFailed())
        return linkError(LinkErrorCode::MalformedMessage, reader.errorString());
    return message;
}

} // namespace platform
