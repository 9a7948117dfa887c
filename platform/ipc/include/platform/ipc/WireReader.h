#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

class WireNames;

// Reads the link's wire form (see WireFormat.h) from bytes that came from outside.
// Every read checks the bytes left: a length or count that claims more than the
// input holds, nesting beyond wire::kMaximumDepth, more than
// wire::kMaximumElementCount elements, invalid UTF-8, a repeated
// dictionary key or an unknown tag make the read fail. The first failure sticks:
// later reads answer nullopt, and errorString() says what was wrong.
class WireReader
{
public:
    // With names, short texts the connection has read before come out as the text kept then.
    explicit WireReader(QByteArrayView input, WireNames *names = nullptr) : mInput(input), mNames(names) {}

    std::optional<quint8> readByte()
    {
        const std::optional<QByteArrayView> bytes = take(1);
        if (!bytes)
            return std::nullopt;
        return quint8(bytes->front());
    }
    std::optional<quint32> readUInt32();
    std::optional<quint64> readUInt64();
    std::optional<QString> readString();
    std::optional<QByteArray> readBytes();
    std::optional<QVariant> readValue();
    // A tagged value that is an array, as its list; nullopt for any other value,
    // which is read all the same, so the read fails only on malformed bytes.
    std::optional<QVariantList> readList();

    bool atEnd() const { return mPosition == mInput.size(); }
    qsizetype remaining() const { return mInput.size() - mPosition; }
    bool hasFailed() const { return !mError.isEmpty(); }
    QString errorString() const { return mError; }

    // Records a failure found by the caller (for example an unknown message kind).
    void fail(const QString &reason);

private:
    std::optional<QVariant> readValue(int depth);
    std::optional<QVariant> readArray(int depth);
    std::optional<QVariantList> readArrayElements(int depth);
    std::optional<QVariant> readDictionary(int depth);
    std::optional<quint32> readCount(qsizetype smallestElementSize);
    // The next length bytes, taken from the input; every field is read through
    // here, so it stays inline and its failure out of the way.
    std::optional<QByteArrayView> take(qsizetype length)
    {
        if (hasFailed() || length > remaining()) {
            failTake(length);
            return std::nullopt;
        }
        const QByteArrayView bytes(mInput.data() + mPosition, length);
        mPosition += length;
        return bytes;
    }
    void failTake(qsizetype length);
    std::optional<QString> readShortAscii(QByteArrayView bytes);

    QByteArrayView mInput;
    WireNames *mNames;
    qsizetype mPosition = 0;
    qsizetype mElementCount = 0;
    QString mError;
};

} // namespace platform
