#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QJsonObject>
#include <optional>

namespace platform {

inline const QString kWorkerFramesErrorDomain = QStringLiteral("pixmosa.platform.WorkerFrames");

enum WorkerFramesErrorCode : qint64 {
    kWorkerFrameTooLong = 1,   // a length beyond WorkerFrameReader::kLongestFrame
    kWorkerFrameNotObject = 2, // a frame that is not a JSON object
};

// The framed form of the messages between a job and its worker process: each
// frame is its length in bytes as four bytes, most significant first, then
// that many bytes of a JSON object in its compact form.
QByteArray encodeWorkerFrame(const QJsonObject &message);

// Takes the bytes of a stream of frames as they arrive and hands out the
// whole frames in order. A malformed stream breaks the reader for good: what
// follows a bad frame cannot be trusted to start at a frame.
class WorkerFrameReader
{
public:
    static constexpr qint64 kLongestFrame = 1 << 20;

    void append(const QByteArray &bytes);

    // The next whole frame; nothing while it has not all arrived; the error
    // of the first malformed frame, then again on every later call.
    Result<std::optional<QJsonObject>> next();

    // Whether bytes of an unfinished frame wait for the rest.
    bool hasPartialFrame() const { return !mBuffer.isEmpty(); }

private:
    QByteArray mBuffer;
    Error mBroken;
};

} // namespace platform
