#include "helper/recording/KLWebcamRecorder.h"

#include "QFCaptureKit/QFCaptureUtility.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieReader.h"
#include "platform/camera/TestPatternCameras.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PatternMovie.h"
#include "testsupport/TestCameraFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Choice = KLWebcamRecorder::FormatChoice;

namespace {

platform::CameraFormat format(QSize size, QList<platform::FrameRateRange> rates)
{
    platform::CameraFormat format;
    format.pixelFormat = platform::CameraPixelFormat::Yuyv;
    format.size = size;
    format.frameRates = std::move(rates);
    return format;
}

class TheScreenRecorder : public KLExternalDeviceRecorderDelegate
{
public:
    void externalRecorderDidFinish(KLExternalDeviceRecorder &, const QString &path, const platform::Error &error) override
    {
        finishedPath = path;
        errors << error;
    }
    void externalRecorderDidStartSessionAtTime(qint64 time) override { times << time; }
    void externalRecorderDidInterrupt() override { ++interruptions; }

    QString finishedPath;
    QList<platform::Error> errors;
    QList<qint64> times;
    int interruptions = 0;
};

// Holds the report that the camera movie began until the writer has written a
// sample, as a busy main thread does: the first sample gets there before
// anything the main thread does after the report.
class SlowToHearTheStart : public KLExternalDeviceSessionDelegate
{
public:
    void didStartStreaming() override {}
    void willChangeVideoFrameSize() override {}
    void didChangeVideoFrameSize() override {}
    void captureHandlerWillStartRecordingToPath(KLExtDeviceSession *, const QString &) override {}
    void captureHandlerDidStartRecordingToPath(KLExtDeviceSession *session, const QString &) override
    {
        writingBeganFirst = testsupport::processEventsUntil([session] { return session->movieFileOutput()->isWritingStarted(); });
    }
    void captureHandlerDidFinishRecordingToPath(KLExtDeviceSession *, const QString &, const platform::Error &) override {}
    void sessionDidInterrupt() override {}
    void sessionDidPause() override {}
    void sessionDidResume() override {}

    bool writingBeganFirst = false;
};

// A camera movie's surroundings: the test camera shared as the only
// camera, the screen recorder it reports to and the movie's place.
struct CameraRecording
{
    ~CameraRecording() { platform::Cameras::setShared(nullptr); }

    std::optional<QFPlatformDevice> onlyCamera(const platform::CameraInfo &camera)
    {
        if (!cameras.plugIn(camera))
            return std::nullopt;
        platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
        const QList<QFPlatformDevice> devices = QFCaptureUtility::videoCaptureDevices();
        return devices.size() == 1 ? std::optional(devices.first()) : std::nullopt;
    }

    testsupport::TestCameraFolder cameras;
    TheScreenRecorder screen;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Webcam_Recording.mov"));
};

} // namespace

TEST(KLWebcamRecorderTest, TheFormatOfThePictureSizeAndItsRates)
{
    const QList<platform::CameraFormat> formats { format({ 1280, 720 }, { { 1, 30 } }), format({ 640, 480 }, { { 1, 30 } }),
                                                  format({ 640, 480 }, { { 5, 15 } }) };
    EXPECT_EQ(KLWebcamRecorder::formatChoice(formats, QSizeF(640, 480)), (Choice { 1, 30.0, 24.0 }));
    EXPECT_EQ(KLWebcamRecorder::formatChoice(formats, QSizeF(639.6, 480.4)), (Choice { 1, 30.0, 24.0 })) << "rounded";
    EXPECT_EQ(KLWebcamRecorder::formatChoice({ formats.at(2) }, QSizeF(640, 480)), (Choice { 0, std::nullopt, std::nullopt }));
    EXPECT_EQ(KLWebcamRecorder::formatChoice({ format({ 640, 480 }, { { 25, 60 } }) }, QSizeF(640, 480)), (Choice { 0, 30.0, std::nullopt }));
    EXPECT_EQ(KLWebcamRecorder::formatChoice(formats, QSizeF(320, 240)), std::nullopt);
    EXPECT_EQ(KLWebcamRecorder::formatChoice(formats, QSizeF()), std::nullopt);
}

// A camera of 1280 × 720 and 640 × 480 records at 640 × 480, and its sample
// times reach the screen recorder from the first picture on.
TEST(KLWebcamRecorderTest, ACameraMovieBesideTheScreenRecording)
{
    // What a busy machine made the capture drop, as it says.
    const testsupport::LogCapture drops;
    CameraRecording recording;
    platform::CameraInfo camera = testsupport::TestCameraFolder::camera(QStringLiteral("cam"), QStringLiteral("Test Camera"),
                                                                        QSize(1280, 720));
    camera.formats.append(format({ 640, 480 }, { { 1, 30 } }));
    const std::optional<QFPlatformDevice> device = recording.onlyCamera(camera);
    ASSERT_TRUE(device);
    TheScreenRecorder &screen = recording.screen;
    const QString &path = recording.path;
    {
        KLWebcamRecorder recorder(*device, std::nullopt);
        recorder.setRecorderDelegate(&screen);
        // Asked before any picture came: refused at once.
        recorder.recordVideoToPath(path);
        ASSERT_EQ(screen.errors.size(), 1);
        EXPECT_EQ(screen.errors.first().code(), 3453);
        screen.errors.clear();

        recorder.startTutorialCaptureSession();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder.hasPicture(); }));
        recorder.recordVideoToPath(path);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return screen.times.size() >= 45; }));
        EXPECT_TRUE(std::is_sorted(screen.times.cbegin(), screen.times.cend()));
        recorder.stopRecording();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !screen.errors.isEmpty(); }));
        EXPECT_TRUE(screen.errors.first().isNull()) << screen.errors.first().localizedDescription().toStdString();
        EXPECT_EQ(screen.finishedPath, path);
        recorder.stopRunningCaptureSession();
    }
    platform::Cameras::setShared(nullptr);

    auto reader = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(reader.value()->info().pixelSize, QSize(640, 480));
    const testsupport::PatternMovie movie = testsupport::PatternMovie::read(path);
    EXPECT_GE(movie.numbers.size(), 30);
    EXPECT_TRUE(movie.playsInOrder(testsupport::droppedPictures(drops.messages()))) << movie.missingFrames().value_or(0) << " pictures missing";
}

// A screen movie that stopped waiting for the camera and started a second
// before its first picture: the camera movie starts there too, its first
// picture covering the second, so both movies keep one time line; also when
// the camera's first sample reaches the writer before the main thread hears
// that the writer is ready.
TEST(KLWebcamRecorderTest, AnEarlierScreenStartStartsTheCameraMovie)
{
    SlowToHearTheStart slowMainThread;
    CameraRecording recording;
    const std::optional<QFPlatformDevice> device
        = recording.onlyCamera(testsupport::TestCameraFolder::camera(QStringLiteral("cam"), QStringLiteral("Test Camera")));
    ASSERT_TRUE(device);
    TheScreenRecorder &screen = recording.screen;
    const QString &path = recording.path;
    qint64 screenStart = 0;
    {
        KLWebcamRecorder recorder(*device, std::nullopt);
        recorder.setRecorderDelegate(&screen);
        recorder.setSessionDelegate(&slowMainThread);
        recorder.startTutorialCaptureSession();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder.hasPicture(); }));
        recorder.recordVideoToPath(path);
        screenStart = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()
            - 1'000'000'000;
        recorder.startSessionAtTime(screenStart);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return screen.times.size() >= 30; }));
        recorder.stopRecording();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !screen.errors.isEmpty(); }));
        EXPECT_TRUE(screen.errors.first().isNull()) << screen.errors.first().localizedDescription().toStdString();
        recorder.stopRunningCaptureSession();
    }

    ASSERT_TRUE(slowMainThread.writingBeganFirst);
    ASSERT_GT(screen.times.first(), screenStart + 900'000'000);
    auto reader = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader.ok());
    EXPECT_NEAR(reader.value()->info().duration.seconds(), double(screen.times.last() - screenStart) / 1e9, 0.1);
}
