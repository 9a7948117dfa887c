#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <limits>

namespace platform {

// Appends the link's wire form (see WireFormat.h) to a byte array. Texts and data
// that would take the output beyond sizeLimit are not written, and writeValue()
// then answers MessageTooLarge, so an oversized value is refused before it is copied.
// The writer grows the output ahead of its writes and keeps its own end, so a
// message's many small fields cost no call into the array each; the output has
// its final size once the writer is gone, and size() tells it meanwhile.
class WireWriter
{
public:
    explicit WireWriter(QByteArray &output, qsizetype sizeLimit = std::numeric_limits<qsizetype>::max())
        : mOutput(output), mSizeLimit(sizeLimit), mEnd(output.size())
    {
        // The room the array keeps is written into first.
        mOutput.resize(qMax(mEnd, mOutput.capacity()));
    }
    ~WireWriter() { mOutput.resize(mEnd); }
    WireWriter(const WireWriter &) = delete;
    WireWriter &operator=(const WireWriter &) = delete;

    qsizetype size() const { return mEnd; }

    void writeByte(quint8 value) { *extend(1) = char(value); }
    void writeUInt32(quint32 value);
    void writeUInt64(quint64 value);
    void writeString(const QString &text);
    void writeBytes(QByteArrayView bytes);

    // A tagged property-list value: null (an invalid QVariant or nullptr), bool,
    // any integer type that fits 64 signed bits, float or double, QString,
    // QByteArray, a valid QDateTime, QVariantList or QStringList, QVariantMap or
    // QVariantHash, nested to wire::kMaximumDepth. Anything else is refused with
    // NotPropertyList, and more than wire::kMaximumElementCount elements in all, or
    // output beyond the size limit, with MessageTooLarge; the output is then left
    // part-written.
    Error writeValue(const QVariant &value);
    // The same for an array, written straight from its list.
    Error writeArray(const QVariantList &list);

private:
    // Room for `size` more bytes at the end of the output, to be written at once.
    char *extend(qsizetype size)
    {
        if (mOutput.size() - mEnd < size)
            grow(size);
        char *room = mOutput.data() + mEnd;
        mEnd += size;
        return room;
    }
    void grow(qsizetype size);
    bool writeAscii(const QString &text);
    Error writeValue(const QVariant &value, int depth);
    Error checkedWhole(Error refused) const;
    Error enterContainer(qsizetype count, int depth);
    Error writeList(const QVariantList &list, int depth);
    template<typename Map>
    Error writeMap(const Map &map, int depth);

    QByteArray &mOutput;
    qsizetype mSizeLimit;
    // Where the written bytes end; the output beyond it is room.
    qsizetype mEnd;
    qsizetype mElementCount = 0;
    bool mOverflowed = false;
};

} // namespace platform
