/*
 * Sends thirty numbered pictures through QFCaptureOutput with compression on, once as H.264
 * samples made beforehand and once as plain pictures. Both runs collect what the preview receives
 * and record a movie through PXCustomMovieFileOutput, then compare MD5 hashes of the preview's
 * bytes, rewritten to the movie's storage form, with the packet hashes ffprobe reports. The
 * numbers painted into the pictures are read back from the decoded preview and from the movie, so
 * loss, repetition or reordering shows up too. The recorder must be prepared before it is
 * attached, and output and recorder must be emptied before recording is finished.
 */
#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureKitFunctions.h"
#include "QFCaptureKit/QFCaptureOutput.h"
#include "QFCaptureKit/QFSampleBufferDisplayLayer.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieReader.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QThread>

#include <cstring>
#include <mutex>
#include <numeric>

using platform::MediaTime;

namespace {

const QSize kPassSize(160, 120);
constexpr int kPassFrames = 30;

// What a movie's video packets hold, as ffprobe reads them.
struct ProbedPacket
{
    QByteArray md5;
    bool keyFrame = false;
    bool operator==(const ProbedPacket &) const = default;
};

std::ostream &operator<<(std::ostream &out, const ProbedPacket &packet)
{
    return out << packet.md5.constData() << (packet.keyFrame ? " key" : "");
}

// Runs ffprobe on the video stream and parses its JSON. If it fails to start or prints no JSON,
// the list comes back empty and the caller's comparison fails.
QList<ProbedPacket> probedPackets(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("v"),
                    QStringLiteral("-show_packets"), QStringLiteral("-show_data_hash"), QStringLiteral("MD5"),
                    QStringLiteral("-of"), QStringLiteral("json"), path });
    EXPECT_TRUE(ffprobe.waitForFinished(30000));
    QList<ProbedPacket> packets;
    const QJsonArray entries = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object().value(QStringLiteral("packets")).toArray();
    for (const QJsonValue &entry : entries) {
        const QJsonObject packet = entry.toObject();
        // The flags text starts with K for a key frame, and only that first letter is looked at.
        packets.append({ packet.value(QStringLiteral("data_hash")).toString().toLatin1(),
                         packet.value(QStringLiteral("flags")).toString().startsWith(QLatin1Char('K')) });
    }
    return packets;
}

// A QuickTime track holds an access unit's NAL units each after its length
// in four bytes, where the stream had start codes.
ProbedPacket asStored(const QByteArray &accessUnit, bool keyFrame)
{
    QByteArray stored;
    // Offset of the current unit's first byte after its start code; -1 until a start code is
    // found.
    qsizetype start = -1;
    const auto append = [&](qsizetype end) {
        // Zeros before the next start code belong to its four-byte form or are padding, since a
        // NAL unit does not end in a zero byte. For 00 00 00 01 67 42 00 00 00 01 68 the first
        // call has start 4 and end 7, trims end to 6 and stores 00 00 00 02 67 42.
        while (end > start && accessUnit.at(end - 1) == 0)
            --end;
        const quint32 length = quint32(end - start);
        // Most significant byte first, as the container expects.
        const char size[4] = { char(length >> 24), char(length >> 16), char(length >> 8), char(length) };
        stored.append(size, 4).append(accessUnit.mid(start, end - start));
    };
    for (qsizetype i = 0; i + 2 < accessUnit.size(); ++i) {
        if (accessUnit.at(i) != 0 || accessUnit.at(i + 1) != 0 || accessUnit.at(i + 2) != 1)
            continue;
        if (start >= 0)
            append(i);
        start = i + 3;
        // Together with the loop's own step this continues right behind the start code.
        i += 2;
    }
    // The last unit has no start code behind it and runs to the end of the data.
    if (start >= 0)
        append(accessUnit.size());
    // The prefix and the lower-case hex digits match the form of ffprobe's data_hash, so the two
    // can be compared as text.
    return { "MD5:" + QCryptographicHash::hash(stored, QCryptographicHash::Md5).toHex(), keyFrame };
}

QImage numberedPicture(int index)
{
    QImage picture(kPassSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    testsupport::frameNumberBars()(picture, index);
    return picture;
}

// With a coded picture the sample carries only its bytes; with null it carries painted pixels and
// the format says uncompressed.
QFSampleBufferRef passSample(int index, const testsupport::CodedPicture *coded)
{
    auto sample = std::make_shared<QFSampleBuffer>();
    sample->format = { QFFormatDescription::MediaType::Video, kPassSize, coded != nullptr, 0, 0,
                       QFFormatDescription::Codec::H264 };
    // Widening index first keeps the product from being computed in int: index 29 gives
    // 966,666,657, but from 65 on an int would overflow.
    sample->presentationTime = MediaTime(qint64(index) * 33'333'333 + 5'000'000'000, kQFSampleTimescale);
    sample->duration = MediaTime(1, 30);
    if (coded) {
        sample->compressedData = coded->bytes;
        sample->attachments = { { { kQFSampleAttachmentDependsOnOthers, !coded->keyFrame } } };
    } else {
        platform::FramePool pool(1);
        sample->picture = pool.frame(platform::PixelFormat::Rgb32, kPassSize);
        const QImage picture = numberedPicture(index);
        // Rows are copied one at a time because the two images may have different strides; 160
        // pixels of 4 bytes make 640 bytes a row.
        for (int y = 0; y < kPassSize.height(); ++y)
            std::memcpy(sample->picture.bits() + y * sample->picture.stride(), picture.constScanLine(y),
                        size_t(kPassSize.width()) * 4);
        sample->attachments = { { { kQFSampleAttachmentDependsOnOthers, false } } };
    }
    return sample;
}

// Keeps the compressed samples the output hands over.
class BytesPreview : public QFCapturePreviewProtocol
{
public:
    void didGenerateSampleBuffer(const QFSampleBufferRef &sample) override
    {
        std::lock_guard lock(mutex);
        samples.append(sample);
    }
    std::mutex mutex;
    QList<QFSampleBufferRef> samples;
};

// Failing, finishing and terminating all set ended, so a failure stops the wait at once and the
// status check afterwards tells it from success.
class PassThroughRecorderDelegate : public MovieRecorderDelegate
{
public:
    bool ready = false;
    bool ended = false;
    void movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *) override { ready = true; }
    void movieRecorderDidFailWithError(PXCustomMovieFileOutput *, const platform::Error &) override { ended = true; }
    void movieRecorderDidFinishRecording(PXCustomMovieFileOutput *) override { ended = true; }
    void movieRecorderDidTerminate(PXCustomMovieFileOutput *) override { ended = true; }
};

} // namespace

// With compressData on and H.264 asked for, each picture is coded once: the
// preview and the movie get the same bytes, and the movie's packets are
// those bytes as they came (a camera's own H.264, made here by libx264) or as
// the output coded them (a camera of plain pictures).
TEST(QFCaptureOutput, CompressedPicturesPassThroughToThePreviewAndTheMovieAsTheyAre)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "no ffprobe here (scripts/install-deps installs ffmpeg)";
    QTemporaryDir folder;
    testsupport::MovieClip clip;
    clip.size = kPassSize;
    clip.framesPerSecond = 30;
    clip.frameCount = kPassFrames;
    clip.keyFrameInterval = 10;
    clip.paint = testsupport::frameNumberBars();
    QString error;
    const QList<testsupport::CodedPicture> cameraCoded = testsupport::h264Pictures(folder.path(), clip, &error);
    ASSERT_EQ(cameraCoded.size(), kPassFrames) << error.toStdString();

    for (const bool camerasOwn : { true, false }) {
        SCOPED_TRACE(camerasOwn ? "the camera's H.264" : "pictures coded by the output");
        QObject context;
        QFCaptureOutput output;
        BytesPreview preview;
        output.setCompressData(true);
        output.setCodecType(QFCaptureOutput::kCodecTypeH264);
        output.setPreviewOutput(&preview);

        const QString path = folder.filePath(camerasOwn ? QStringLiteral("own.mov") : QStringLiteral("coded.mov"));
        std::shared_ptr<PXCustomMovieFileOutput> recorder = PXCustomMovieFileOutput::create(path);
        PassThroughRecorderDelegate delegate;
        recorder->setCompressedData(true);
        // These calls hand back an error, so a false result means success.
        ASSERT_FALSE(recorder->addVideoTrack(QFFormatDescription { QFFormatDescription::MediaType::Video, kPassSize, true }));
        ASSERT_FALSE(recorder->setDelegate(&delegate, &context));
        ASSERT_FALSE(recorder->prepareToRecord());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.ready; }));
        output.setCustomMovieFileOutput(recorder);
        for (int index = 0; index < kPassFrames; ++index)
            output.captureOutputDidOutputSampleBuffer(passSample(index, camerasOwn ? &cameraCoded[index] : nullptr));
        // The output is drained first, so that no sample is still on its way to the recorder; then
        // the recorder's own queue has to empty before finishing.
        output.drain();
        while (recorder->pendingWrites() > 0)
            QThread::yieldCurrentThread();
        ASSERT_FALSE(recorder->finishRecording());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.ended; }));
        ASSERT_EQ(recorder->status(), PXCustomMovieFileOutput::Finished);

        QList<ProbedPacket> handedOn;
        std::vector<int> numbers;
        QFSampleBufferDisplayLayer layer([&](const QImage &picture) { numbers.push_back(testsupport::frameNumberOf(picture)); });
        for (const QFSampleBufferRef &sample : std::as_const(preview.samples)) {
            handedOn.append(asStored(sample->compressedData, isCMSampleBufferKeyFrame(sample.get())));
            layer.enqueueSampleBuffer(sample);
            // Waits for the picture before the next sample goes in, so numbers follows the sample
            // order and is complete when compared.
            layer.drain();
        }
        ASSERT_EQ(handedOn.size(), kPassFrames);
        // Only the camera's own bytes are known beforehand. For pictures the output codes, the
        // preview's bytes serve as the reference for the movie below.
        if (camerasOwn) {
            for (int index = 0; index < kPassFrames; ++index)
                EXPECT_EQ(handedOn[index], asStored(cameraCoded[index].bytes, cameraCoded[index].keyFrame)) << index;
        }
        EXPECT_TRUE(handedOn.first().keyFrame);
        EXPECT_EQ(probedPackets(path), handedOn);
        std::vector<int> expected(kPassFrames);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(numbers, expected);
        // And the movie plays: its pictures are the pictures recorded.
        std::vector<int> played;
        auto reader = platform::MediaEngine::shared().openMovie(path);
        ASSERT_TRUE(reader);
        auto frames = reader.value()->framesFrom(MediaTime());
        ASSERT_TRUE(frames);
        for (auto frame = frames.value()->next(); frame && !frame->isNull(); frame = frames.value()->next())
            played.push_back(testsupport::frameNumberOf(frame->image()));
        EXPECT_EQ(played, expected);
    }
}
