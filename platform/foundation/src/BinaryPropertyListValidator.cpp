#include "BinaryPropertyListValidator.h"

#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace platform {

namespace {

constexpr quint64 kHeaderSize = 8;
constexpr quint64 kTrailerSize = 32;
constexpr quint64 kNodeCost = 64;                  // bytes a parsed node takes, roughly
constexpr quint64 kBaseBudget = quint64(64) << 20; // expanded bytes always allowed
constexpr quint64 kBudgetPerInputByte = 64;

using enum BinaryPropertyListLayout::Marker;

// Dates are seconds from 2001-01-01T00:00:00Z; these bound years 1 to 9999.
constexpr double kFirstDate = -63113904000.0;
constexpr double kEndOfDates = 252423993600.0;

quint64 saturatingAdd(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max() : a + b;
}

} // namespace

QString BinaryPropertyListValidator::check(QByteArrayView data, BinaryPropertyListLayout &layout)
{
    layout = { data };
    BinaryPropertyListValidator validator(layout);
    QString problem = validator.checkTrailer();
    if (problem.isEmpty())
        problem = validator.checkObject(layout.topObject, 0);
    return problem;
}

QString BinaryPropertyListValidator::checkTrailer()
{
    const quint64 size = quint64(mLayout.data.size());
    if (size < kHeaderSize + 2 + kTrailerSize || !mLayout.data.startsWith(QByteArrayView("bplist00")))
        return QStringLiteral("the data is too short or lacks the \u201cbplist00\u201d header");
    const quint64 trailer = size - kTrailerSize;
    mLayout.offsetSize = mLayout.byteAt(trailer + 6);
    mLayout.referenceSize = mLayout.byteAt(trailer + 7);
    mLayout.objectCount = mLayout.readUnsigned(trailer + 8, 8);
    mLayout.topObject = mLayout.readUnsigned(trailer + 16, 8);
    mLayout.tableOffset = mLayout.readUnsigned(trailer + 24, 8);
    if (mLayout.offsetSize < 1 || mLayout.offsetSize > 8 || mLayout.referenceSize < 1 || mLayout.referenceSize > 8)
        return QStringLiteral("the trailer gives offsets or references of %1 and %2 bytes").arg(mLayout.offsetSize).arg(mLayout.referenceSize);
    if (mLayout.tableOffset <= kHeaderSize || mLayout.tableOffset >= trailer)
        return QStringLiteral("the offset table does not lie between the objects and the trailer");
    if (mLayout.objectCount == 0 || mLayout.objectCount > (trailer - mLayout.tableOffset) / quint64(mLayout.offsetSize))
        return QStringLiteral("the offset table of %1 entries does not fit the data").arg(mLayout.objectCount);
    if (mLayout.topObject >= mLayout.objectCount)
        return QStringLiteral("the top object %1 is not in the offset table").arg(mLayout.topObject);
    mObjects.resize(mLayout.objectCount);
    mBudget = saturatingAdd(kBaseBudget, size * kBudgetPerInputByte);
    return {};
}

// depth: the containers around the object.
QString BinaryPropertyListValidator::checkObject(quint64 index, int depth)
{
    if (index >= mLayout.objectCount)
        return QStringLiteral("a reference to object %1 is out of range").arg(index);
    ObjectState &object = mObjects[index]; // mObjects never grows, so the reference stays valid
    if (object.state == ObjectState::Visiting)
        return QStringLiteral("object %1 contains itself").arg(index);
    if (object.state == ObjectState::Unvisited) {
        object.state = ObjectState::Visiting;
        const quint64 offset = mLayout.objectOffset(index);
        if (offset < kHeaderSize || offset >= mLayout.tableOffset)
            return QStringLiteral("object %1 starts outside the object area").arg(index);
        const quint8 type = mLayout.byteAt(offset) >> 4;
        const QString problem = type == Array || type == Dictionary ? checkContainer(offset, depth, object)
                                                                    : checkScalar(offset, object.cost);
        if (!problem.isEmpty())
            return problem;
        object.state = ObjectState::Done;
    }
    if (depth + object.height > PropertyList::kMaxDepth)
        return QStringLiteral("containers are nested more than %1 deep").arg(PropertyList::kMaxDepth);
    return {};
}

QString BinaryPropertyListValidator::checkScalar(quint64 offset, quint64 &cost)
{
    const quint8 marker = mLayout.byteAt(offset);
    const quint8 type = marker >> 4;
    const quint8 info = marker & 0xF;
    const quint64 start = offset + 1;
    quint64 payload = 0;
    QString problem;
    switch (type) {
    case Simple: // false and true; null and fill bytes have no property-list type
        if (info != 0x8 && info != 0x9)
            problem = QStringLiteral("unsupported marker 0x%1").arg(marker, 2, 16, QLatin1Char('0'));
        break;
    case Integer:
        if (info > 4)
            problem = QStringLiteral("an integer of 2^%1 bytes").arg(info);
        else
            problem = checkPayload(start, quint64(1) << info, 1);
        // 16-byte integers carry unsigned 64-bit values only.
        if (problem.isEmpty() && info == 4 && mLayout.readUnsigned(start, 8) != 0)
            problem = QStringLiteral("an integer does not fit 64 bits");
        break;
    case Real:
        problem = info == 2 || info == 3 ? checkPayload(start, quint64(1) << info, 1)
                                         : QStringLiteral("a real of 2^%1 bytes").arg(info);
        break;
    case Date:
        problem = info == 3 ? checkPayload(start, 8, 1) : QStringLiteral("a date of 2^%1 bytes").arg(info);
        // Only dates of years 1 to 9999 have a form here (NaN has none).
        if (problem.isEmpty()) {
            const double seconds = std::bit_cast<double>(mLayout.readUnsigned(start, 8));
            if (!(seconds >= kFirstDate && seconds < kEndOfDates))
                problem = QStringLiteral("a date lies outside years 1 to 9999");
        }
        break;
    case Uid:
        problem = info <= 7 ? checkPayload(start, info + 1, 1) : QStringLiteral("a UID of %1 bytes").arg(info + 1);
        break;
    case Data:
    case AsciiString:
    case Utf16String: {
        quint64 position = offset;
        quint64 length = 0;
        const quint64 unit = type == Utf16String ? 2 : 1;
        problem = readLength(position, length);
        if (problem.isEmpty())
            problem = checkPayload(position, length, unit);
        payload = length * unit * unit; // UTF-16 text grows by up to half again as UTF-8
        break;
    }
    default:
        problem = QStringLiteral("unsupported marker 0x%1").arg(marker, 2, 16, QLatin1Char('0'));
    }
    cost = saturatingAdd(kNodeCost, payload);
    return problem;
}

QString BinaryPropertyListValidator::checkContainer(quint64 offset, int depth, ObjectState &object)
{
    const bool isDictionary = mLayout.byteAt(offset) >> 4 == Dictionary;
    if (depth >= PropertyList::kMaxDepth)
        return QStringLiteral("containers are nested more than %1 deep").arg(PropertyList::kMaxDepth);
    quint64 position = offset;
    quint64 count = 0;
    if (QString problem = readLength(position, count); !problem.isEmpty())
        return problem;
    if (count > quint64(mLayout.data.size()))
        return QStringLiteral("a container of %1 entries does not fit the data").arg(count);
    const quint64 references = isDictionary ? count * 2 : count;
    if (QString problem = checkPayload(position, references, quint64(mLayout.referenceSize)); !problem.isEmpty())
        return problem;

    quint64 cost = kNodeCost;
    quint16 childHeight = 0;
    for (quint64 i = 0; i < references; ++i) {
        const quint64 child = mLayout.readUnsigned(position + i * quint64(mLayout.referenceSize), mLayout.referenceSize);
        if (QString problem = checkObject(child, depth + 1); !problem.isEmpty())
            return problem;
        const ObjectState &state = mObjects[child];
        if (isDictionary && i < count) {
            if (QString problem = checkKey(mLayout.objectOffset(child)); !problem.isEmpty())
                return problem;
        }
        childHeight = std::max(childHeight, state.height);
        cost = saturatingAdd(cost, state.cost);
        if (cost > mBudget)
            return QStringLiteral("the list expands to far more data than it holds");
    }
    object.height = quint16(childHeight + 1);
    object.cost = cost;
    return {};
}

QString BinaryPropertyListValidator::checkKey(quint64 offset) const
{
    const quint8 type = mLayout.byteAt(offset) >> 4;
    if (type != AsciiString && type != Utf16String)
        return QStringLiteral("a dictionary key is not a string");
    return {};
}

// Reads the object count of the marker at position: its low four bits, or the
// integer that follows when they are all set. Leaves position after them.
QString BinaryPropertyListValidator::readLength(quint64 &position, quint64 &length) const
{
    const quint8 info = mLayout.byteAt(position) & 0xF;
    position += 1;
    if (info != 0xF) {
        length = info;
        return {};
    }
    if (position >= mLayout.tableOffset || mLayout.byteAt(position) >> 4 != Integer || (mLayout.byteAt(position) & 0xF) > 3)
        return QStringLiteral("an object length is not a 1- to 8-byte integer");
    const int size = 1 << (mLayout.byteAt(position) & 0xF);
    if (QString problem = checkPayload(position + 1, quint64(size), 1); !problem.isEmpty())
        return problem;
    length = mLayout.readUnsigned(position + 1, size);
    position += 1 + quint64(size);
    return {};
}

QString BinaryPropertyListValidator::checkPayload(quint64 start, quint64 count, quint64 unitSize) const
{
    if (start > mLayout.tableOffset || count > (mLayout.tableOffset - start) / unitSize)
        return QStringLiteral("an object runs past the object area");
    return {};
}

} // namespace platform
