#include "helper/recording/KLWebcamRecorder.h"

#include "QFCaptureKit/QFCaptureSession.h"
#include "QFCaptureKit/QFCaptureUtility.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieError.h"
#include "platform/av/MovieReader.h"
#include "platform/av/MovieWriter.h"
#include "platform/camera/TestPatternCameras.h"
#include "platform/sound/SoundServer.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PatternMovie.h"
#include "testsupport/TestCameraFolder.h"

#include <QFile>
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
    void externalRecorderDidInterrupt() override
    {
        ++interruptions;
        if (interrupted)
            interrupted();
    }

    QString finishedPath;
    QList<platform::Error> errors;
    QList<qint64> times;
    int interruptions = 0;
    // What the record controller does on an interruption: it stops the whole recording.
    std::function<void()> interrupted;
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
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return screen.times.size() >= 30; }))
            << (screen.errors.isEmpty() ? std::string() : screen.errors.first().localizedDescription().toStdString());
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

namespace {

const QString kStopped = QStringLiteral("The recording was stopped");
const QString kDisconnected = QStringLiteral("A recording device was disconnected. What was recorded until then was kept.");
const QString kDiskFull
    = QStringLiteral("The disk is full. What was recorded until it filled up was kept; free some space before you record again.");

QString otherError(qint64 code)
{
    return QStringLiteral("The camera could not go on recording (error %1). What was recorded until then was kept.").arg(code);
}

KLAlertRequest stoppedAlert(const QString &message)
{
    return KLAlertRequest { kStopped, message, QStringLiteral("OK"), {}, {}, false };
}

} // namespace

TEST(KLWebcamRecorderTest, TheAlertNamesTheCauseByTheErrorsCode)
{
    const platform::Error soundServerGone = platform::Error::make(platform::kSoundServerErrorDomain, platform::kSoundServerGone, QStringLiteral("gone"));
    const QList<std::pair<platform::Error, QString>> cases {
        { platform::Error(kKLDeviceSessionErrorDomain, kKLDeviceSessionFrameChangeErrorCode),
          QStringLiteral("The camera's picture changed its size. What was recorded until then was kept.") },
        { platform::Error(kQFCaptureErrorDomain, kQFDiskFullErrorCode), kDiskFull },
        { platform::Error(kQFCaptureErrorDomain, kQFDeviceDisconnectedErrorCode), kDisconnected },
        { QFCaptureSession::runtimeErrorOf(soundServerGone), otherError(kQFMediaServicesResetErrorCode) },
        { platform::Error(kQFCaptureErrorDomain, 42), otherError(42) },
    };
    for (const auto &[error, message] : cases)
        EXPECT_EQ(KLWebcamRecorder::runTimeErrorAlert(error), stoppedAlert(message)) << error.code();
}

// Each way a camera recording can break off while it runs, as the test
// camera and the real movie writer give it: the whole recording is
// interrupted once, the camera movie ends with the error's code and one
// alert names the cause.
TEST(KLWebcamRecorderTest, ARecordingThatBreaksOffSaysWhy)
{
    struct Case
    {
        const char *name;
        // Breaks the recording of `camera`; the movie's path is chosen before.
        std::function<bool(const testsupport::TestCameraFolder &, const platform::CameraInfo &)> breakOff;
        qint64 code;
        QString message;
        bool onFullDisk = false;
    };
    const auto fault = [](const char *name) {
        return [name](const testsupport::TestCameraFolder &cameras, const platform::CameraInfo &camera) {
            return cameras.plugIn(camera, QLatin1String(name));
        };
    };
    const QList<Case> cases {
        { "unplugged", [](const testsupport::TestCameraFolder &cameras, const platform::CameraInfo &camera) { return cameras.plugOut(camera.id); },
          kQFDeviceDisconnectedErrorCode, kDisconnected },
        { "taken by another program", fault("busy"), kQFDeviceInUseErrorCode, otherError(kQFDeviceInUseErrorCode) },
        { "the format refused", fault("formatRefused"), kQFFormatUnsupportedErrorCode, otherError(kQFFormatUnsupportedErrorCode) },
        { "no more pictures", fault("failed"), kQFUnknownErrorCode, otherError(kQFUnknownErrorCode) },
        // The writer finds no room for more than a few bytes, as on a full disk.
        { "the disk full", [](const testsupport::TestCameraFolder &, const platform::CameraInfo &) { return true; }, kQFDiskFullErrorCode,
          kDiskFull, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
        CameraRecording recording;
        const platform::CameraInfo camera = testsupport::TestCameraFolder::camera(QStringLiteral("cam"), QStringLiteral("Test Camera"));
        const std::optional<QFPlatformDevice> device = recording.onlyCamera(camera);
        ASSERT_TRUE(device);
        platform::MovieWriter::setWriteQuotaForTesting(c.onFullDisk ? 6000 : 0);
        TheScreenRecorder &screen = recording.screen;
        {
            KLWebcamRecorder recorder(*device, std::nullopt);
            recorder.setRecorderDelegate(&screen);
            screen.interrupted = [&] { recorder.stopRecording(); };
            recorder.startTutorialCaptureSession();
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder.hasPicture(); }));
            recorder.recordVideoToPath(recording.path);
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return screen.times.size() >= 5 || !screen.errors.isEmpty(); }));
            ASSERT_TRUE(c.breakOff(recording.cameras, camera));
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return !screen.errors.isEmpty() && !alerts->alerts.isEmpty(); }));
            recorder.stopRunningCaptureSession();
        }
        platform::MovieWriter::setWriteQuotaForTesting(0);
        EXPECT_EQ(screen.interruptions, 1);
        EXPECT_EQ(screen.errors.first().code(), c.code) << screen.errors.first().localizedDescription().toStdString();
        EXPECT_EQ(alerts->alerts, QList<KLAlertRequest> { stoppedAlert(c.message) });
        if (!c.onFullDisk) {
            // What was recorded until then plays.
            EXPECT_GE(testsupport::PatternMovie::read(recording.path).numbers.size(), 3);
        }
        KLAlertPresenter::setSharedPresenter(nullptr);
    }
}

// A camera movie whose file cannot even be made (its folder is a file)
// ends at once with the writer's error, so the screen recording beside it
// does not wait for it for ever.
TEST(KLWebcamRecorderTest, AMovieThatCannotBeMadeEndsTheCameraRecording)
{
    CameraRecording recording;
    const std::optional<QFPlatformDevice> device
        = recording.onlyCamera(testsupport::TestCameraFolder::camera(QStringLiteral("cam"), QStringLiteral("Test Camera")));
    ASSERT_TRUE(device);
    QFile notAFolder(recording.folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString path = notAFolder.fileName() + QStringLiteral("/Webcam_Recording.mov");
    TheScreenRecorder &screen = recording.screen;
    KLWebcamRecorder recorder(*device, std::nullopt);
    recorder.setRecorderDelegate(&screen);
    recorder.startTutorialCaptureSession();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder.hasPicture(); }));
    recorder.recordVideoToPath(path);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !screen.errors.isEmpty(); }));
    EXPECT_EQ(screen.errors.first().code(), platform::kMovieNotWritable);
    EXPECT_EQ(screen.finishedPath, path);
    EXPECT_FALSE(recorder.isRecording());
    // A stop afterwards has nothing left to stop.
    recorder.stopRecording();
    recorder.stopRunningCaptureSession();
    EXPECT_EQ(screen.errors.size(), 1);
}
