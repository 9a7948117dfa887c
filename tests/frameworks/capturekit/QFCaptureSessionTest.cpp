/*
 * Tests QFCaptureOutput and QFCaptureSession with pictures that carry their own number, so that a
 * preview or a finished movie can be read back as a list of numbers. The output tests push
 * hand-made samples in and check those lists, in one case while another thread feeds samples and
 * recorders come and go. The session tests unplug a test camera, which must reach both running
 * sessions as a runtime error, and check by a table how stream errors map to capture error codes.
 * A Recording has to be ready before its recorder is given to the output.
 */
#include "QFCaptureKit/QFCaptureSession.h"
#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureOutput.h"
#include "QFCaptureKit/QFCaptureUtility.h"
#include "QFCaptureKit/QFStillImageOutput.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieReader.h"
#include "platform/camera/TestPattern.h"
#include "platform/camera/TestPatternCameras.h"
#include "platform/sound/SoundServer.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestCameraFolder.h"

#include <QFile>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::Error;
using platform::MediaTime;

namespace {

// The compressed flag only marks the format. The sample holds plain pixels and no compressed bytes
// either way, so the preview can read the number straight from sample->picture.
QFSampleBufferRef picture(quint64 number, bool keyFrame, bool compressed = false)
{
    auto sample = std::make_shared<QFSampleBuffer>();
    const QSize size(320, 240);
    sample->format = { QFFormatDescription::MediaType::Video, size, compressed, 0, 0 };
    // Picture 0 gets the time 1,000,000,000 and picture 2 gets 1,066,666,666, so no sample is
    // stamped zero.
    sample->presentationTime = MediaTime(qint64(number) * 33'333'333 + 1'000'000'000, kQFSampleTimescale);
    sample->duration = MediaTime(1, 30);
    platform::FramePool pool(1);
    sample->picture = pool.frame(platform::PixelFormat::Rgb32, size);
    QImage image(sample->picture.bits(), size.width(), size.height(), sample->picture.stride(), QImage::Format_RGB32);
    platform::TestPattern::draw(image, number, 0);
    sample->attachments = { { { kQFSampleAttachmentDependsOnOthers, !keyFrame } } };
    return sample;
}

// Reports itself as not started until its first sample arrives, and lists the numbers it was shown
// in order.
class CountingPreview : public QFCapturePreviewProtocol
{
public:
    bool answersIsPreviewStarted() const override { return true; }
    bool isPreviewStarted() const override { return started; }
    void didGenerateSampleBuffer(const QFSampleBufferRef &sample) override
    {
        started = true;
        // A picture whose number cannot be read counts as 9999, which spoils the expected list
        // instead of vanishing from it.
        numbers.push_back(platform::TestPattern::readNumber(sample->picture.image()).value_or(9999));
    }
    void didGenerateImage(const QImage &image) override
    {
        numbers.push_back(platform::TestPattern::readNumber(image).value_or(9999));
    }

    // Atomic because samples may arrive on one thread while another asks whether the preview has
    // started.
    std::atomic<bool> started = false;
    std::vector<quint64> numbers;
};

class ReadyRecorder : public MovieRecorderDelegate
{
public:
    bool ready = false;
    bool ended = false;
    void movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *) override { ready = true; }
    void movieRecorderDidFailWithError(PXCustomMovieFileOutput *, const Error &) override { ended = true; }
    void movieRecorderDidFinishRecording(PXCustomMovieFileOutput *) override { ended = true; }
    void movieRecorderDidTerminate(PXCustomMovieFileOutput *) override { ended = true; }
};

// A recorder ready for samples, and what it wrote once finished.
struct Recording
{
    Recording(const QString &path, QObject *context)
    {
        recorder = PXCustomMovieFileOutput::create(path);
        EXPECT_FALSE(recorder->addVideoTrack(QFFormatDescription { QFFormatDescription::MediaType::Video, QSize(320, 240) }));
        EXPECT_FALSE(recorder->setDelegate(&delegate, context));
        EXPECT_FALSE(recorder->prepareToRecord());
        // Turns the event loop until the recorder reports ready, so a Recording can be attached as
        // soon as it is built.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return delegate.ready; }));
    }

    // Ends the recording, waits for the delegate to hear of it and decodes the movie from its
    // start. A movie that cannot be opened gives an empty list, which the callers' checks then
    // fail on.
    QList<quint64> finishedNumbers()
    {
        EXPECT_FALSE(recorder->finishRecording());
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return delegate.ended; }));
        QList<quint64> numbers;
        auto reader = platform::MediaEngine::shared().openMovie(recorder->outputFilePath());
        if (!reader)
            return numbers;
        auto frames = reader.value()->framesFrom(MediaTime());
        if (!frames)
            return numbers;
        for (auto frame = frames.value()->next(); frame && !frame->isNull(); frame = frames.value()->next())
            numbers << platform::TestPattern::readNumber(frame->image()).value_or(9999);
        return numbers;
    }

    // Declared before recorder, so this object drops its recorder before the delegate that the
    // recorder was given by address is destroyed.
    ReadyRecorder delegate;
    std::shared_ptr<PXCustomMovieFileOutput> recorder;
};

} // namespace

TEST(QFCaptureOutput, CompressedPicturesWaitForAKeyFrameInThePreviewAndTheRecording)
{
    QTemporaryDir folder;
    QObject context;
    QFCaptureOutput output;
    CountingPreview preview;
    output.setCompressData(true);
    output.setPreviewOutput(&preview);
    Recording recording(folder.filePath(QStringLiteral("c.mov")), &context);
    output.setCustomMovieFileOutput(recording.recorder);
    // Pictures 0 and 1 come before the first key frame and must be missing from both lists. From 2
    // on all pass, 3, 4 and 6 included, since the wait is over once a key frame has been seen.
    const bool keys[] = { false, false, true, false, false, true, false };
    for (quint64 i = 0; i < std::size(keys); ++i)
        output.captureOutputDidOutputSampleBuffer(picture(i, keys[i], true));
    output.drain();
    EXPECT_EQ(preview.numbers, (std::vector<quint64> { 2, 3, 4, 5, 6 }));
    EXPECT_EQ(recording.finishedNumbers(), (QList<quint64> { 2, 3, 4, 5, 6 }));
    EXPECT_EQ(output.videoFormatDescription()->dimensions, QSize(320, 240));
}

TEST(QFCaptureOutput, UncompressedPicturesAreAllShownAndRecorded)
{
    QTemporaryDir folder;
    QObject context;
    QFCaptureOutput output;
    CountingPreview preview;
    output.setPreviewOutput(&preview);
    output.setShouldEnableFrameDropping(true); // no target on this machine: nothing is dropped
    Recording recording(folder.filePath(QStringLiteral("u.mov")), &context);
    output.setCustomMovieFileOutput(recording.recorder);
    for (quint64 i = 0; i < 5; ++i)
        output.captureOutputDidOutputSampleBuffer(picture(i, false));
    output.drain();
    EXPECT_EQ(preview.numbers, (std::vector<quint64> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(recording.finishedNumbers(), (QList<quint64> { 0, 1, 2, 3, 4 }));
}

// Pictures come from a capture thread while the main thread hands recorders
// over and takes them away, and changes the other settings: every recorder
// gets whole pictures in order, and nothing else touches them.
TEST(QFCaptureOutput, RecordersHandedOverWhilePicturesFlow)
{
    QTemporaryDir folder;
    QObject context;
    QFCaptureOutput output;
    CountingPreview preview;
    std::atomic<bool> feeding = true;
    std::thread feeder([&] {
        // All are uncompressed key frames, so a recorder can begin with whichever picture comes
        // next.
        for (quint64 i = 0; feeding; ++i) {
            output.captureOutputDidOutputSampleBuffer(picture(i, true));
            if (output.customMovieFileOutput() == nullptr)
                std::this_thread::yield();
        }
    });
    // Held by pointer because each recorder knows the address of its delegate, which must not move
    // when the vector grows.
    std::vector<std::unique_ptr<Recording>> recordings;
    for (int round = 0; round < 6; ++round) {
        recordings.push_back(std::make_unique<Recording>(folder.filePath(QStringLiteral("r%1.mov").arg(round)), &context));
        output.setCustomMovieFileOutput(recordings.back()->recorder);
        output.setPreviewOutput(round % 2 ? &preview : nullptr);
        output.setShouldEnableFrameDropping(round % 3 == 0);
        // Without this wait a recorder could be taken away before a picture reached it, and the
        // check for an empty movie below would fail.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return recordings.back()->recorder->isWritingStarted(); }));
        output.setCustomMovieFileOutput(nullptr);
    }
    // The feeder must have ended before the drain, or it could add pictures behind it.
    feeding = false;
    feeder.join();
    output.drain();
    for (const std::unique_ptr<Recording> &recording : recordings) {
        const QList<quint64> numbers = recording->finishedNumbers();
        ASSERT_FALSE(numbers.isEmpty());
        // A strict rise rules out repeats and swaps. Gaps are allowed, and the first number is
        // whatever the feeder had reached when the recorder was attached.
        for (qsizetype i = 1; i < numbers.size(); ++i)
            EXPECT_GT(numbers.at(i), numbers.at(i - 1));
    }
}

namespace {

class QFCaptureSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.plugIn(
            testsupport::TestCameraFolder::camera(QStringLiteral("test-a"), QStringLiteral("Test Camera A"), QSize(160, 120))));
        // The camera list is shared by the whole process, so TearDown resets it; otherwise later
        // tests would look for cameras in a folder that is gone.
        platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(folder.path()));
    }
    void TearDown() override { platform::Cameras::setShared(nullptr); }

    testsupport::TestCameraFolder folder;
};

} // namespace

TEST_F(QFCaptureSessionTest, ACameraUnpluggedWhileRunningIsARuntimeErrorOfEveryRunningSession)
{
    QFCaptureSession session;
    EXPECT_EQ(session.presetName(), kQFCaptureSessionPresetPhoto);
    auto camera = std::make_shared<QFCaptureDevice>(kQFMediaTypeVideo);
    const QList<QFPlatformDevice> attached = QFCaptureUtility::videoCaptureDevices();
    ASSERT_EQ(attached.size(), 1);
    camera->setDevice(attached.first());
    auto output = std::make_shared<QFCaptureOutput>();
    auto photos = std::make_shared<QFStillImageOutput>();
    CountingPreview preview;
    output->setPreviewOutput(&preview);
    session.setVideoCaptureDevice(camera);
    session.setCustomCaptureOutput(output);
    session.setStillImageOutput(photos);
    session.configure();
    // Configuring twice must leave a single video input, not add the camera again.
    session.configure();
    EXPECT_EQ(session.preset(), kQFCaptureSessionPresetPhoto);
    EXPECT_EQ(session.inputs().size(), 1);

    // This session has no camera of its own, yet while running it must hear of the unplugged one
    // too.
    QFCaptureSession other;
    other.startRunning();
    QList<const void *> senders;
    QList<qint64> codes;
    platform::ObserverToken errors = platform::NotificationCenter::defaultCenter().addObserver(
        kQFCaptureSessionRuntimeErrorNotification, [&](const platform::Notification &notification) {
            senders << notification.sender;
            codes << notification.userInfo.value(kQFCaptureSessionErrorKey).value<Error>().code();
        });
    session.startRunning();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return output->videoFormatDescription().has_value(); }));
    EXPECT_EQ(output->videoFormatDescription()->dimensions, QSize(160, 120));
    QByteArray jpeg;
    photos->captureWithCompletionHandler([&](const QByteArray &data, const QVariantMap &, const Error &) { jpeg = data; });
    // The jpeg is read right after the call without turning the event loop, so the test relies on
    // the handler having run by then.
    EXPECT_TRUE(platform::TestPattern::readNumber(QImage::fromData(jpeg, "jpeg")).has_value());

    ASSERT_TRUE(folder.plugOut(QStringLiteral("test-a")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return senders.size() == 2; }));
    EXPECT_TRUE(senders.contains(&session));
    EXPECT_TRUE(senders.contains(&other));
    EXPECT_EQ(codes, (QList<qint64> { kQFDeviceDisconnectedErrorCode, kQFDeviceDisconnectedErrorCode }));
    session.stopRunning();
    other.stopRunning();
    // Drained after both stops, so that no late sample is being added to preview.numbers when it
    // is read.
    output->drain();
    EXPECT_FALSE(preview.numbers.empty());
}

TEST(QFCaptureSession, AStreamsFailureBecomesTheCodeOfItsCause)
{
    // Several causes share a code: a camera that is disconnected or not found and a missing sound
    // device all become kQFDeviceDisconnectedErrorCode, while a failed stream and a refusing sound
    // server become kQFUnknownErrorCode.
    const struct
    {
        QString domain;
        qint64 code;
        qint64 expected;
    } cases[] = {
        { platform::kCameraErrorDomain, platform::kCameraDisconnected, kQFDeviceDisconnectedErrorCode },
        { platform::kCameraErrorDomain, platform::kCameraNotFound, kQFDeviceDisconnectedErrorCode },
        { platform::kCameraErrorDomain, platform::kCameraBusy, kQFDeviceInUseErrorCode },
        { platform::kCameraErrorDomain, platform::kCameraFormatRefused, kQFFormatUnsupportedErrorCode },
        { platform::kCameraErrorDomain, platform::kCameraStreamFailed, kQFUnknownErrorCode },
        { platform::kSoundServerErrorDomain, platform::kSoundServerGone, kQFMediaServicesResetErrorCode },
        { platform::kSoundServerErrorDomain, platform::kSoundServerNoSuchDevice, kQFDeviceDisconnectedErrorCode },
        { platform::kSoundServerErrorDomain, platform::kSoundServerRefused, kQFUnknownErrorCode },
        // The same number from another domain is not a camera's.
        { QStringLiteral("elsewhere"), platform::kCameraBusy, kQFUnknownErrorCode },
    };
    for (const auto &c : cases) {
        const Error stream = Error::make(c.domain, c.code, QStringLiteral("why"));
        const Error reported = QFCaptureSession::runtimeErrorOf(stream);
        EXPECT_EQ(reported.code(), c.expected) << c.domain.toStdString() << " " << c.code;
        // Code and domain are replaced, but the description must come through unchanged.
        EXPECT_EQ(reported.domain(), kQFCaptureErrorDomain);
        EXPECT_EQ(reported.localizedDescription(), QStringLiteral("why"));
    }
}
