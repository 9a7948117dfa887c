/*
 * Decodes big-endian numbers, length-prefixed strings and bytes, and tagged values from a byte
 * buffer, moving a position forward as it goes. Each read returns nullopt on failure, and the
 * first reason is kept in the reader. readValue dispatches on a tag byte and recurses through the
 * array and dictionary readers, passing the depth along. Depth, element counts and lengths are
 * checked before they are acted on, so a short input cannot demand huge work.
 */
#include "platform/ipc/WireReader.h"

#include "platform/ipc/WireFormat.h"
#include "platform/ipc/WireNames.h"

#include <QDateTime>
#include <QtEndian>
#include <bit>

namespace platform {

void WireReader::fail(const QString &reason)
{
    // The first reason wins, since later failures are mostly consequences of it.
    if (mError.isEmpty())
        mError = reason;
}

void WireReader::failTake(qsizetype length)
{
    // For example, with 2 bytes left at byte 6, a 32-bit read reports 4 bytes needed and 2 left.
    if (!hasFailed())
        fail(QStringLiteral("truncated at byte %1: %2 bytes needed, %3 left").arg(mPosition).arg(length).arg(remaining()));
}

std::optional<quint32> WireReader::readUInt32()
{
    const std::optional<QByteArrayView> bytes = take(sizeof(quint32));
    if (!bytes)
        return std::nullopt;
    return qFromBigEndian<quint32>(bytes->data());
}

std::optional<quint64> WireReader::readUInt64()
{
    const std::optional<QByteArrayView> bytes = take(sizeof(quint64));
    if (!bytes)
        return std::nullopt;
    return qFromBigEndian<quint64>(bytes->data());
}

std::optional<QString> WireReader::readString()
{
    const std::optional<quint32> length = readUInt32();
    if (!length)
        return std::nullopt;
    const std::optional<QByteArrayView> bytes = take(*length);
    if (!bytes)
        return std::nullopt;
    if (std::optional<QString> text = readShortAscii(*bytes))
        return text;
    // Checked first, then converted: far quicker than a decoder for the short
    // texts of every message.
    if (!bytes->isValidUtf8()) {
        fail(QStringLiteral("a string is not valid UTF-8"));
        return std::nullopt;
    }
    return QString::fromUtf8(*bytes);
}

// A short text of ASCII characters, which is valid UTF-8 without a check and
// converts one byte a character; nullopt for any other text.
std::optional<QString> WireReader::readShortAscii(QByteArrayView bytes)
{
    if (bytes.size() > WireNames::kLongestName)
        return std::nullopt;
    if (mNames) {
        // A hit needs no ASCII check, because only texts that passed the check below are ever
        // kept.
        if (const QString *kept = mNames->find(bytes))
            return *kept;
    }
    for (const char byte : bytes) {
        if (quint8(byte) >= 0x80)
            return std::nullopt;
    }
    QString text = QString::fromLatin1(bytes);
    if (mNames)
        mNames->keep(text);
    return text;
}

std::optional<QByteArray> WireReader::readBytes()
{
    const std::optional<quint32> length = readUInt32();
    if (!length)
        return std::nullopt;
    const std::optional<QByteArrayView> bytes = take(*length);
    if (!bytes)
        return std::nullopt;
    // A deep copy, so the result does not depend on the input buffer staying alive.
    return bytes->toByteArray();
}

std::optional<QVariant> WireReader::readValue()
{
    return readValue(0);
}

std::optional<QVariant> WireReader::readValue(int depth)
{
    using wire::Tag;
    const std::optional<quint8> tag = readByte();
    if (!tag)
        return std::nullopt;
    switch (Tag(*tag)) {
    case Tag::Null:
        // A null that was read is an empty QVariant inside the optional; nullopt is kept for
        // failure.
        return QVariant();
    case Tag::False:
        return QVariant(false);
    case Tag::True:
        return QVariant(true);
    case Tag::Integer:
        if (const std::optional<quint64> bits = readUInt64())
            return QVariant(qint64(*bits));
        return std::nullopt;
    case Tag::Real:
        if (const std::optional<quint64> bits = readUInt64())
            return QVariant(std::bit_cast<double>(*bits));
        return std::nullopt;
    case Tag::String:
        if (std::optional<QString> text = readString())
            return QVariant(std::move(*text));
        return std::nullopt;
    case Tag::Data:
        if (std::optional<QByteArray> data = readBytes())
            return QVariant(std::move(*data));
        return std::nullopt;
    case Tag::Date:
        // QDateTime spans every 64-bit count of milliseconds.
        if (const std::optional<quint64> bits = readUInt64())
            return QVariant(QDateTime::fromMSecsSinceEpoch(qint64(*bits), Qt::UTC));
        return std::nullopt;
    case Tag::Array:
        return readArray(depth);
    case Tag::Dictionary:
        return readDictionary(depth);
    }
    // The tag has already been consumed, so its own position is one back.
    fail(QStringLiteral("unknown value tag %1 at byte %2").arg(*tag).arg(mPosition - 1));
    return std::nullopt;
}

// A count of elements that each take at least smallestElementSize bytes: it can
// claim no more than the bytes left, and adds to the message's element budget.
std::optional<quint32> WireReader::readCount(qsizetype smallestElementSize)
{
    const std::optional<quint32> count = readUInt32();
    if (!count)
        return std::nullopt;
    // Dividing the bytes left avoids a product that could overflow. With 12 bytes left and 5 for
    // the smallest dictionary entry, 12 / 5 allows 2 entries and a count of 3 is refused.
    if (qsizetype(*count) > remaining() / smallestElementSize) {
        fail(QStringLiteral("a count of %1 elements claims more than the %2 bytes left").arg(*count).arg(remaining()));
        return std::nullopt;
    }
    // The sum runs across nested containers, so many small ones meet the same limit as one large
    // one.
    mElementCount += *count;
    if (mElementCount > wire::kMaximumElementCount) {
        fail(QStringLiteral("more than %1 elements").arg(wire::kMaximumElementCount));
        return std::nullopt;
    }
    return count;
}

std::optional<QVariantList> WireReader::readList()
{
    if (hasFailed() || atEnd() || wire::Tag(quint8(mInput[mPosition])) != wire::Tag::Array) {
        // A well-formed value of another kind is read and dropped: the caller gets nullopt with
        // the position past that value and no error recorded.
        readValue();
        return std::nullopt;
    }
    // Steps over the tag that was only peeked at above.
    ++mPosition;
    return readArrayElements(0);
}

std::optional<QVariant> WireReader::readArray(int depth)
{
    if (std::optional<QVariantList> list = readArrayElements(depth))
        return QVariant(std::move(*list));
    return std::nullopt;
}

// An array's count and elements, after its tag.
std::optional<QVariantList> WireReader::readArrayElements(int depth)
{
    // The outermost container has depth 0 and each one inside adds 1; refusing here, before any
    // element is read, bounds the recursion.
    if (depth >= wire::kMaximumDepth) {
        fail(QStringLiteral("arrays and dictionaries nest deeper than %1").arg(wire::kMaximumDepth));
        return std::nullopt;
    }
    // An element can be as short as a lone tag byte, as null, false and true are.
    const std::optional<quint32> count = readCount(1);
    if (!count)
        return std::nullopt;
    QVariantList list;
    // A QVariant takes far more memory than the single byte an element may occupy in the input, so
    // a large count reserves only 1024 places and the list grows as elements really arrive.
    list.reserve(qMin<qsizetype>(*count, 1024));
    for (quint32 i = 0; i < *count; ++i) {
        std::optional<QVariant> element = readValue(depth + 1);
        if (!element)
            return std::nullopt;
        list.append(std::move(*element));
    }
    return list;
}

std::optional<QVariant> WireReader::readDictionary(int depth)
{
    if (depth >= wire::kMaximumDepth) {
        fail(QStringLiteral("arrays and dictionaries nest deeper than %1").arg(wire::kMaximumDepth));
        return std::nullopt;
    }
    // A key's length and a value's tag at the least.
    const std::optional<quint32> count = readCount(sizeof(quint32) + 1);
    if (!count)
        return std::nullopt;
    QVariantMap map;
    for (quint32 i = 0; i < *count; ++i) {
        std::optional<QString> key = readString();
        if (!key)
            return std::nullopt;
        // Checked before the value is read; without it, insert would silently replace the earlier
        // value.
        if (map.contains(*key)) {
            fail(QStringLiteral("the dictionary key \u201c%1\u201d appears twice").arg(*key));
            return std::nullopt;
        }
        std::optional<QVariant> value = readValue(depth + 1);
        if (!value)
            return std::nullopt;
        map.insert(*key, std::move(*value));
    }
    return QVariant(std::move(map));
}

} // namespace platform
