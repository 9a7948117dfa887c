/*
 * Records a movie from a session with a test camera and a 440 Hz sine microphone, then reads the
 * file back and checks its pictures and sound. The fixture joins private sound server, cameras,
 * outputs and session, and leaves starting them to the tests. Stops report through a completion
 * that may run on the writer's thread, so HeardEnd collects the errors under a lock. A second test
 * stops a recording before a picture arrives and expects the completion before the call returns.
 */
#include "QFCaptureKit/QFMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureOutput.h"
#include "QFCaptureKit/QFCaptureSession.h"
#include "QFCaptureKit/QFCaptureUtility.h"

#include "platform/camera/TestPatternCameras.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PatternMovie.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/TestCameraFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <mutex>

using platform::Error;

namespace {

// A session of the test camera and a sine microphone, recording its own movies.
class QFMovieFileOutputTest : public PrivateSoundServerTest
{
protected:
    QFMovieFileOutputTest()
        : PrivateSoundServerTest({ QStringLiteral("module-sine-source source_name=Sine rate=48000 frequency=440") })
    {
    }

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        // A skip in the base SetUp does not end this function, so it has to return here before
        // devices are looked up.
        if (IsSkipped())
            return;
        ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("test-a"), QStringLiteral("Test Camera A"),
                                                                         QSize(320, 240))));
        platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
        const QList<QFPlatformDevice> attached = QFCaptureUtility::videoCaptureDevices();
        ASSERT_EQ(attached.size(), 1);
        camera->setDevice(attached.first());
        // The sound server may list other sources too, so the microphone is picked by the name
        // given to module-sine-source above; the check below catches its absence.
        for (const QFPlatformDevice &device : QFCaptureUtility::audioCaptureDevices())
            if (device.uniqueId == QStringLiteral("Sine"))
                microphone->setDevice(device);
        ASSERT_TRUE(microphone->device().has_value());
        session.setVideoCaptureDevice(camera);
        session.setAudioCaptureDevice(microphone);
        session.setCustomCaptureOutput(samples);
        session.setMovieFileOutput(movie);
        session.configure();
    }
    void TearDown() override
    {
        // The session stops and the output empties before the cameras and the sound server they
        // use go away. This also runs after a skipped SetUp, with nothing started.
        session.stopRunning();
        samples->drain();
        platform::Cameras::setShared(nullptr);
        PrivateSoundServerTest::TearDown();
    }

    testsupport::TestCameraFolder cameras;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("movie.mov"));
    std::shared_ptr<QFCaptureDevice> camera = std::make_shared<QFCaptureDevice>(kQFMediaTypeVideo);
    std::shared_ptr<QFCaptureDevice> microphone = std::make_shared<QFCaptureDevice>(kQFMediaTypeAudio);
    std::shared_ptr<QFCaptureOutput> samples = std::make_shared<QFCaptureOutput>();
    std::shared_ptr<QFMovieFileOutput> movie = std::make_shared<QFMovieFileOutput>();
    QFCaptureSession session;
};

// What a stop's completion heard, from the writer's thread.
struct HeardEnd
{
    // The completion keeps a pointer to this object, which must outlive the stop it was given to.
    QFMovieFileOutput::Completion completion()
    {
        return [this](const Error &error) {
            const std::lock_guard lock(mutex);
            errors << error;
        };
    }
    QList<Error> heard()
    {
        const std::lock_guard lock(mutex);
        return errors;
    }
    std::mutex mutex;
    QList<Error> errors;
};

} // namespace

// A file already at the path gives way to a movie of the pictures, in order,
// and the microphone's sound.
TEST_F(QFMovieFileOutputTest, PicturesAndSoundFromTheStartToTheStop)
{
    // What a busy machine made the capture drop, as it says.
    const testsupport::LogCapture drops;
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("not a movie");
    stale.close();
    session.startRunning();
    // Waits for a format from both devices, so that neither is still starting up when the
    // recording begins.
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return samples->videoFormatDescription().has_value() && samples->audioFormatDescription().has_value(); }));

    movie->startRecordingAtURL(path);
    EXPECT_TRUE(movie->isRecording());
    // The file's growth stands for recorded time: past 40,000 bytes the test expects at least 30
    // pictures below.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo(path).size() > 40'000; }, std::chrono::seconds(20)));
    HeardEnd end;
    movie->stopRecordingWithCompletionHandler(end.completion());
    EXPECT_FALSE(movie->isRecording());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !end.heard().isEmpty(); }));
    EXPECT_TRUE(end.heard().first().isNull()) << end.heard().first().localizedDescription().toStdString();

    const testsupport::PatternMovie recorded = testsupport::PatternMovie::read(path);
    ASSERT_GE(recorded.numbers.size(), 30);
    // Pictures the log reports as dropped are allowed for, so a slow machine does not fail the
    // test, while other gaps or swaps do.
    EXPECT_TRUE(recorded.playsInOrder(testsupport::droppedPictures(drops.messages()))) << recorded.missingFrames().value_or(0) << " pictures missing";
    ASSERT_FALSE(recorded.sound.empty());
    EXPECT_NEAR(testsupport::loudestFrequency(recorded.sound, 1, 0, 48000), 440, 10);
    EXPECT_EQ(end.heard().size(), 1) << "the end is heard once";
}

// A recording that no picture reached ends with an error rather than never;
// a stop with nothing recording only keeps its completion.
TEST_F(QFMovieFileOutputTest, AStopWithoutAPictureIsHeardAtOnce)
{
    HeardEnd idle;
    movie->stopRecordingWithCompletionHandler(idle.completion());
    EXPECT_TRUE(idle.heard().isEmpty());

    movie->startRecordingAtURL(path);
    HeardEnd end;
    movie->stopRecordingWithCompletionHandler(end.completion());
    // No events are processed in between: the completion must have been called within the stop
    // itself.
    ASSERT_EQ(end.heard().size(), 1);
    EXPECT_EQ(end.heard().first().code(), -11800);
    // The completion of the idle stop must not be called by the later stop either.
    EXPECT_TRUE(idle.heard().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}
