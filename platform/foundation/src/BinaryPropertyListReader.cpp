#include "BinaryPropertyListReader.h"

#include "PropertyListText.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>

Q_DECLARE_LOGGING_CATEGORY(lcPropertyList)

namespace platform {

namespace {

using Marker = BinaryPropertyListLayout::Marker;

QVariant fromUnsigned(quint64 value)
{
    return value <= quint64(std::numeric_limits<qint64>::max()) ? QVariant(qint64(value)) : QVariant(quint64(value));
}

} // namespace

QVariant BinaryPropertyListReader::read(const BinaryPropertyListLayout &layout, PropertyList::Format textForm, QString &problem)
{
    BinaryPropertyListReader reader(layout, textForm, problem);
    QVariant value = reader.object(layout.topObject);
    return problem.isEmpty() ? value : QVariant();
}

QVariant BinaryPropertyListReader::object(quint64 index)
{
    const quint64 offset = mLayout.objectOffset(index);
    const quint8 marker = mLayout.byteAt(offset);
    const quint8 info = marker & 0xF;
    switch (marker >> 4) {
    case Marker::Simple:
        return info == 0x9;
    case Marker::Integer:
        return integer(offset + 1, info);
    case Marker::Real:
        if (info == 2)
            return double(std::bit_cast<float>(quint32(mLayout.readUnsigned(offset + 1, 4))));
        return std::bit_cast<double>(mLayout.readUnsigned(offset + 1, 8));
    case Marker::Date:
        return date(offset + 1);
    case Marker::Data: {
        quint64 position = offset;
        const quint64 bytes = length(position);
        return mLayout.data.sliced(qsizetype(position), qsizetype(bytes)).toByteArray();
    }
    case Marker::AsciiString:
    case Marker::Utf16String:
        return text(offset);
    case Marker::Uid:
        return QVariantMap { { QStringLiteral("CF$UID"), fromUnsigned(mLayout.readUnsigned(offset + 1, info + 1)) } };
    case Marker::Array:
        return array(offset);
    case Marker::Dictionary:
        return dictionary(offset);
    default:
        mProblem = QStringLiteral("a value has no property-list type");
        return {};
    }
}

// Integers of up to 4 bytes are unsigned, of 8 signed; 16 bytes carry an
// unsigned 64-bit value.
QVariant BinaryPropertyListReader::integer(quint64 start, quint8 info) const
{
    const int size = 1 << info;
    if (size == 16)
        return fromUnsigned(mLayout.readUnsigned(start + 8, 8));
    // Unsigned below 8 bytes, so either way the bits of a qint64.
    return qint64(mLayout.readUnsigned(start, size));
}

// Seconds from the reference date, to the millisecond. Dates 2^31 seconds
// and more from it read as the whole second they fall in, which is as much of
// them as the binary writer can store, so that what is read writes back.
QVariant BinaryPropertyListReader::date(quint64 start) const
{
    const double seconds = std::bit_cast<double>(mLayout.readUnsigned(start, 8));
    qint64 msecs = 0;
    if (seconds > double(std::numeric_limits<int32_t>::min()) && seconds < double(std::numeric_limits<int32_t>::max())) {
        const double whole = std::trunc(seconds);
        msecs = qint64(whole) * 1000 + std::llround((seconds - whole) * 1000.0);
    } else {
        msecs = qint64(std::floor(seconds)) * 1000;
    }
    return QDateTime::fromMSecsSinceEpoch(BinaryPropertyListLayout::kReferenceDateMSecs + msecs, Qt::UTC);
}

QString BinaryPropertyListReader::text(quint64 offset) const
{
    quint64 position = offset;
    const quint64 units = length(position);
    if (mLayout.byteAt(offset) >> 4 == Marker::AsciiString)
        return PropertyListText::writable(PropertyListText::fromUtf8(mLayout.data.sliced(qsizetype(position), qsizetype(units))), mTextForm);
    QString text(qsizetype(units), Qt::Uninitialized);
    qFromBigEndian<char16_t>(mLayout.data.data() + position, qsizetype(units), text.data());
    return PropertyListText::writable(std::move(text), mTextForm);
}

// A key as it is stored, as UTF-8; U+0000 and unpaired surrogates as U+FFFD.
QByteArray BinaryPropertyListReader::storedKey(quint64 offset) const
{
    quint64 position = offset;
    const quint64 units = length(position);
    if (mLayout.byteAt(offset) >> 4 == Marker::AsciiString)
        return mLayout.data.sliced(qsizetype(position), qsizetype(units)).toByteArray().replace('\0', char(0xff));
    QString text(qsizetype(units), Qt::Uninitialized);
    qFromBigEndian<char16_t>(mLayout.data.data() + position, qsizetype(units), text.data());
    return PropertyListText::writable(std::move(text), PropertyList::Format::Binary).toUtf8();
}

QVariant BinaryPropertyListReader::array(quint64 offset)
{
    quint64 position = offset;
    const quint64 count = length(position);
    QVariantList list;
    list.reserve(qsizetype(count));
    for (quint64 i = 0; i < count && mProblem.isEmpty(); ++i)
        list.append(object(mLayout.reference(position, i)));
    return list;
}

// A key stored twice makes the list malformed. Keys that differ as stored
// but become one once their text is fit for the form (U+FFFD in place of
// what it cannot hold) keep the first, whichever form is read for, so a list
// that reads in one reads in the other.
QVariant BinaryPropertyListReader::dictionary(quint64 offset)
{
    quint64 position = offset;
    const quint64 count = length(position);
    QVariantMap map;
    for (quint64 i = 0; i < count && mProblem.isEmpty(); ++i) {
        const QString key = text(mLayout.objectOffset(mLayout.reference(position, i)));
        if (!map.contains(key)) {
            map.insert(key, object(mLayout.reference(position, count + i)));
        } else if (isSecondStoredKey(position, i)) {
            mProblem = QStringLiteral("the key \u201c%1\u201d appears twice").arg(key);
        } else {
            qCWarning(lcPropertyList).noquote()
                << QStringLiteral("A property list holds two keys that both read as \u201c%1\u201d; the second is dropped.").arg(key);
        }
    }
    return map;
}

// Whether a key before the one at keyIndex is stored as the same text.
bool BinaryPropertyListReader::isSecondStoredKey(quint64 position, quint64 keyIndex) const
{
    const QByteArray stored = storedKey(mLayout.objectOffset(mLayout.reference(position, keyIndex)));
    for (quint64 i = 0; i < keyIndex; ++i)
        if (storedKey(mLayout.objectOffset(mLayout.reference(position, i))) == stored)
            return true;
    return false;
}

// The object count of the marker at position: its low four bits, or the
// integer that follows when they are all set. Leaves position after them.
quint64 BinaryPropertyListReader::length(quint64 &position) const
{
    const quint8 info = mLayout.byteAt(position) & 0xF;
    position += 1;
    if (info != 0xF)
        return info;
    const int size = 1 << (mLayout.byteAt(position) & 0xF);
    const quint64 value = mLayout.readUnsigned(position + 1, size);
    position += 1 + quint64(size);
    return value;
}

} // namespace platform
