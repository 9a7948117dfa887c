#include "platform/ipc/WireWriter.h"

#include "platform/foundation/PropertyList.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/WireFormat.h"

#include <QDateTime>
#include <QStringEncoder>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <limits>

namespace platform {

namespace {

Error notPropertyList(const QString &why)
{
    return linkError(LinkErrorCode::NotPropertyList, why);
}

bool fitsLength(qsizetype size)
{
    return size <= qsizetype(std::numeric_limits<quint32>::max());
}

} // namespace

void WireWriter::grow(qsizetype size)
{
    // Room to spare in proportion to what is written, so a value of many fields
    // grows the output a few times only, but never many megabytes beyond it.
    constexpr qsizetype kLeastSpareRoom = 256;
    constexpr qsizetype kMostSpareRoom = qsizetype(1) << 20;
    mOutput.resize(mEnd + size + qBound(kLeastSpareRoom, mEnd, kMostSpareRoom));
}

void WireWriter::writeUInt32(quint32 value)
{
    qToBigEndian(value, extend(sizeof(value)));
}

void WireWriter::writeUInt64(quint64 value)
{
    qToBigEndian(value, extend(sizeof(value)));
}

// Texts of usual lengths are encoded straight into the output, behind their
// length; longer ones, which might not fit, go through a copy that is checked
// first.
void WireWriter::writeString(const QString &text)
{
    if (writeAscii(text))
        return;
    constexpr qsizetype kLongestEncodedInPlace = qsizetype(1) << 20;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype start = mEnd;
    const qsizetype room = encoder.requiredSpace(text.size());
    if (mOverflowed || text.size() > kLongestEncodedInPlace || room > mSizeLimit - start - qsizetype(sizeof(quint32))) {
        writeBytes(text.toUtf8());
        return;
    }
    char *length = extend(qsizetype(sizeof(quint32)) + room);
    char *bytes = length + sizeof(quint32);
    const qsizetype size = encoder.appendToBuffer(bytes, text) - bytes;
    qToBigEndian(quint32(size), length);
    mEnd = start + qsizetype(sizeof(quint32)) + size;
}

// The short ASCII texts most messages are made of (object and operation names,
// keys), one byte a character; false, with nothing written, for any other text.
bool WireWriter::writeAscii(const QString &text)
{
    constexpr qsizetype kLongestShortText = 64;
    const qsizetype size = text.size();
    if (size > kLongestShortText || mOverflowed || size > mSizeLimit - mEnd - qsizetype(sizeof(quint32)))
        return false;
    // Copied and checked in one pass; a text that turns out not to be ASCII is taken back.
    const qsizetype start = mEnd;
    char *length = extend(qsizetype(sizeof(quint32)) + size);
    char *bytes = length + sizeof(quint32);
    const QChar *characters = text.constData();
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        seen |= characters[i].unicode();
        bytes[i] = char(characters[i].unicode());
    }
    if (seen >= 0x80) {
        mEnd = start;
        return false;
    }
    qToBigEndian(quint32(size), length);
    return true;
}

void WireWriter::writeBytes(QByteArrayView bytes)
{
    if (mOverflowed || bytes.size() > mSizeLimit - mEnd - qsizetype(sizeof(quint32))) {
        mOverflowed = true;
        return;
    }
    writeUInt32(quint32(bytes.size()));
    std::copy_n(bytes.data(), bytes.size(), extend(bytes.size()));
}

Error WireWriter::writeValue(const QVariant &value)
{
    mElementCount = 0;
    return checkedWhole(writeValue(value, 0));
}

Error WireWriter::writeArray(const QVariantList &list)
{
    mElementCount = 0;
    return checkedWhole(writeList(list, 0));
}

// What writing a whole value came to: its refusal, or MessageTooLarge when part of it did not fit.
Error WireWriter::checkedWhole(Error refused) const
{
    if (refused)
        return refused;
    if (mOverflowed) {
        return linkError(LinkErrorCode::MessageTooLarge,
                         QStringLiteral("the value does not fit the %1 bytes the output may take").arg(mSizeLimit));
    }
    return {};
}

Error WireWriter::writeValue(const QVariant &value, int depth)
{
    using wire::Tag;
    const auto tag = [this](Tag t) { writeByte(quint8(t)); };
    using Kind = PropertyList::Kind;
    switch (PropertyList::kindOf(value)) {
    case Kind::None:
        tag(Tag::Null);
        return {};
    case Kind::Boolean:
        tag(value.toBool() ? Tag::True : Tag::False);
        return {};
    case Kind::Integer: {
        // The link's own integers are 64-bit; other widths are converted with their range checked.
        const std::optional<qint64> number = value.typeId() == QMetaType::LongLong
            ? *static_cast<const qint64 *>(value.constData())
            : PropertyList::signedInteger(value);
        if (!number)
            return notPropertyList(QStringLiteral("the integer %1 does not fit 64 signed bits").arg(value.toULongLong()));
        tag(Tag::Integer);
        writeUInt64(quint64(*number));
        return {};
    }
    case Kind::Real:
        tag(Tag::Real);
        writeUInt64(std::bit_cast<quint64>(value.toDouble()));
        return {};
    case Kind::String: {
        const QString &text = *static_cast<const QString *>(value.constData());
        // At most three bytes of UTF-8 for each UTF-16 unit.
        if (!fitsLength(3 * text.size()) && !fitsLength(text.toUtf8().size()))
            return notPropertyList(QStringLiteral("a string is too long"));
        tag(Tag::String);
        writeString(text);
        return {};
    }
    case Kind::Data: {
        const QByteArray data = value.toByteArray();
        if (!fitsLength(data.size()))
            return notPropertyList(QStringLiteral("data is too long"));
        tag(Tag::Data);
        writeBytes(data);
        return {};
    }
    case Kind::Date: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return notPropertyList(QStringLiteral("an invalid date has no property-list form"));
        tag(Tag::Date);
        writeUInt64(quint64(date.toMSecsSinceEpoch()));
        return {};
    }
    case Kind::Array:
        return writeList(value.toList(), depth);
    case Kind::Dictionary:
        if (value.typeId() == QMetaType::QVariantHash)
            return writeMap(value.toHash(), depth);
        return writeMap(value.toMap(), depth);
    case Kind::Unsupported:
        break;
    }
    return notPropertyList(QStringLiteral("a value of type %1 has no property-list form")
                               .arg(QLatin1String(value.metaType().name())));
}

Error WireWriter::enterContainer(qsizetype count, int depth)
{
    if (depth >= wire::kMaximumDepth)
        return notPropertyList(QStringLiteral("arrays and dictionaries nest deeper than %1").arg(wire::kMaximumDepth));
    mElementCount += count;
    if (mElementCount > wire::kMaximumElementCount) {
        return linkError(LinkErrorCode::MessageTooLarge,
                         QStringLiteral("a value holds more than %1 elements").arg(wire::kMaximumElementCount));
    }
    return {};
}

Error WireWriter::writeList(const QVariantList &list, int depth)
{
    if (Error refused = enterContainer(list.size(), depth))
        return refused;
    writeByte(quint8(wire::Tag::Array));
    writeUInt32(quint32(list.size()));
    for (const QVariant &element : list) {
        if (Error refused = writeValue(element, depth + 1))
            return refused;
    }
    return {};
}

template<typename Map>
Error WireWriter::writeMap(const Map &map, int depth)
{
    if (Error refused = enterContainer(map.size(), depth))
        return refused;
    writeByte(quint8(wire::Tag::Dictionary));
    writeUInt32(quint32(map.size()));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        writeString(it.key());
        if (Error refused = writeValue(it.value(), depth + 1))
            return refused;
    }
    return {};
}

} // namespace platform
