/*
 * Checks the framing that carries JSON objects behind a four-byte length, and the conversion of
 * worker reports to and from such objects. Encoded frames enter a WorkerFrameReader through append
 * in pieces of different sizes, and readFrames takes out whatever is complete. withLength forges
 * frames with a wrong length or body, after which the reader must go on failing. The report test
 * converts messages directly, without frames.
 */
#include "platform/jobs/WorkerFrames.h"
#include "platform/jobs/WorkerReport.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Stops both when no complete frame is left and when the reader fails, and does not say which.
// Callers have to compare the frames they got with those they expected.
std::vector<QJsonObject> readFrames(WorkerFrameReader &reader)
{
    std::vector<QJsonObject> frames;
    for (;;) {
        Result<std::optional<QJsonObject>> frame = reader.next();
        if (!frame.ok() || !frame.value())
            return frames;
        // The first star opens the Result and the second the optional; both were checked above.
        frames.push_back(**frame);
    }
}

// Writes the length with its highest byte first, so 3 becomes 00 00 00 03. It is not compared with
// the body, which lets a case claim more than it carries.
QByteArray withLength(quint32 length, const QByteArray &body)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((length >> shift) & 0xff));
    return bytes + body;
}

} // namespace

TEST(WorkerFrames, ReadsFramesWhicheverWayTheBytesArrive)
{
    // The first message has characters of several UTF-8 bytes and a line break, so a length
    // counted in characters would be wrong. The empty object is the smallest body, and a further
    // frame must still be found behind it.
    const std::vector<QJsonObject> messages = {
        WorkerReport::progress(0.25, QStringLiteral("Writing “frames”…\nnext line")).toMessage(),
        QJsonObject(),
        WorkerReport::finished().toMessage(),
    };
    QByteArray stream;
    for (const QJsonObject &message : messages)
        stream += encodeWorkerFrame(message);

    // Pieces of one and three bytes split the length field itself, and three can also straddle two
    // frames. The full size delivers all the frames in a single append.
    for (qsizetype pieceSize : { qsizetype(1), qsizetype(3), stream.size() }) {
        SCOPED_TRACE(pieceSize);
        WorkerFrameReader reader;
        std::vector<QJsonObject> frames;
        for (qsizetype at = 0; at < stream.size(); at += pieceSize) {
            // mid stops at the end of the stream, so the last piece may be shorter than the
            // others.
            reader.append(stream.mid(at, pieceSize));
            for (const QJsonObject &frame : readFrames(reader))
                frames.push_back(frame);
        }
        EXPECT_EQ(frames, messages);
        // Leftover bytes would mean that a frame's length and its body disagree.
        EXPECT_FALSE(reader.hasPartialFrame());
    }
}

TEST(WorkerFrames, AMalformedFrameBreaksTheStreamForGood)
{
    struct BrokenCase
    {
        const char *name;
        QByteArray bytes;
        qint64 code;
    };
    // The text case has no length of its own, so its first four bytes "Segm" are taken for one:
    // 0x5365676d, or 1399154541. The case just past kLongestFrame brings a body of only two bytes,
    // which shows that the length is refused before the body has arrived.
    const std::vector<BrokenCase> cases = {
        { "text instead of a frame", "Segmentation fault\n", kWorkerFrameTooLong },
        { "a length beyond any message", withLength(WorkerFrameReader::kLongestFrame + 1, "{}"), kWorkerFrameTooLong },
        { "an array", withLength(3, "[1]"), kWorkerFrameNotObject },
        { "no JSON", withLength(5, "{oops"), kWorkerFrameNotObject },
    };
    for (const BrokenCase &broken : cases) {
        SCOPED_TRACE(broken.name);
        WorkerFrameReader reader;
        reader.append(broken.bytes);
        EXPECT_EQ(reader.next().error().code(), broken.code);
        // A good frame does not revive the reader: after a wrong length there is no telling where
        // the next frame begins. The same error must therefore come back.
        reader.append(encodeWorkerFrame(WorkerReport::finished().toMessage()));
        EXPECT_EQ(reader.next().error().code(), broken.code);
    }
}

TEST(WorkerReport, CarriesAFailureWithItsTextsAndRefusesWhatIsNoReport)
{
    const Error error(QStringLiteral("pixmosa.encoder"), 12,
                      { { kLocalizedDescriptionKey, QStringLiteral("The movie could not be encoded.") },
                        { kLocalizedFailureReasonKey, QStringLiteral("The codec has no profile for 8K.") } });
    const Result<WorkerReport> failed = WorkerReport::fromMessage(WorkerReport::failed(error).toMessage());
    ASSERT_TRUE(failed.ok());
    EXPECT_EQ(failed->kind, WorkerReport::Kind::Failed);
    EXPECT_EQ(failed->error.domain(), error.domain());
    EXPECT_EQ(failed->error.code(), 12);
    EXPECT_EQ(failed->error.localizedDescription(), QStringLiteral("The movie could not be encoded."));
    EXPECT_EQ(failed->error.userInfo().value(kLocalizedFailureReasonKey), QStringLiteral("The codec has no profile for 8K."));

    // Each message lacks something its kind needs or goes out of range, such as a fraction of 1.5.
    // The cancel request is a proper worker message but not a report, so it must be refused as
    // well.
    const std::vector<std::pair<const char *, QJsonObject>> refused = {
        { "no kind", QJsonObject { { QStringLiteral("fraction"), 0.5 } } },
        { "an unknown kind", QJsonObject { { QStringLiteral("report"), QStringLiteral("paused") } } },
        { "progress above one", QJsonObject { { QStringLiteral("report"), QStringLiteral("progress") }, { QStringLiteral("fraction"), 1.5 } } },
        { "progress without a fraction", QJsonObject { { QStringLiteral("report"), QStringLiteral("progress") } } },
        { "a failure without its error", QJsonObject { { QStringLiteral("report"), QStringLiteral("failed") } } },
        { "the cancel request", workerCancelRequest() },
    };
    for (const auto &[name, message] : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WorkerReport::fromMessage(message).error().code(), kWorkerReportMalformed);
    }
}
