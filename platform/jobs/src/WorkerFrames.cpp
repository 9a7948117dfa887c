/*
 * Turns messages into frames, a four-byte length followed by compact JSON, and turns a byte stream
 * cut at any point back into messages. The reader collects what append() gives it, and next()
 * takes out one whole frame per call, so a caller loops until it gets an empty optional or an
 * error. The first error stays in mBroken: later input is dropped and next() repeats that error.
 */
#include "platform/jobs/WorkerFrames.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace platform {

namespace {
constexpr qsizetype kLengthBytes = 4;

QByteArray lengthPrefix(quint32 length)
{
    QByteArray prefix(kLengthBytes, '\0');
    // Highest byte first: a length of 300 goes out as 00 00 01 2c.
    for (qsizetype i = 0; i < kLengthBytes; ++i)
        prefix[i] = char((length >> (8 * (kLengthBytes - 1 - i))) & 0xff);
    return prefix;
}

quint32 readLength(const QByteArray &buffer)
{
    quint32 length = 0;
    for (qsizetype i = 0; i < kLengthBytes; ++i)
        length = (length << 8) | quint8(buffer.at(i));
    return length;
}
} // namespace

QByteArray encodeWorkerFrame(const QJsonObject &message)
{
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    return lengthPrefix(quint32(body.size())) + body;
}

void WorkerFrameReader::append(const QByteArray &bytes)
{
    if (mBroken.isNull())
        mBuffer.append(bytes);
}

Result<std::optional<QJsonObject>> WorkerFrameReader::next()
{
    if (!mBroken.isNull())
        return mBroken;
    if (mBuffer.size() < kLengthBytes)
        return std::optional<QJsonObject>();
    const quint32 length = readLength(mBuffer);
    // Checked before the wait for the body, so that a huge announced length fails at once instead
    // of having the buffer fill towards it.
    if (length > kLongestFrame) {
        mBroken = Error::make(kWorkerFramesErrorDomain, kWorkerFrameTooLong,
                              QStringLiteral("A frame of %1 bytes is longer than any message.").arg(length));
        mBuffer.clear();
        return mBroken;
    }
    if (mBuffer.size() < kLengthBytes + qsizetype(length))
        return std::optional<QJsonObject>();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(mBuffer.mid(kLengthBytes, length), &parseError);
    mBuffer.remove(0, kLengthBytes + length);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        mBroken = Error::make(kWorkerFramesErrorDomain, kWorkerFrameNotObject,
                              QStringLiteral("A frame holds no message object."));
        mBuffer.clear();
        return mBroken;
    }
    return std::optional<QJsonObject>(document.object());
}

} // namespace platform
