/*
 * Drives PXCustomMovieFileOutput from preparing to finishing, failing or being let go, and reads
 * back the movies it wrote. The samples are made up: a tone for sound, and pictures with a number
 * drawn into them, so a test can tell which pictures reached the file as well as when they are
 * shown. Tracks and delegate are set first, then the recorder prepares, and samples follow once
 * the delegate has heard "prepared". The delegate's calls arrive while the test processes events,
 * which is why the steps are separated by waits.
 */
#include "QFCaptureKit/PXCustomMovieFileOutput.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieReader.h"
#include "platform/camera/TestPattern.h"
#include "platform/foundation/UserDefaults.h"
#include "testsupport/EventLoopWait.h"

#include <QObject>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using platform::Error;
using platform::MediaTime;

namespace {

const QSize kSize(64, 48);

MediaTime at(double seconds)
{
    return MediaTime::fromSeconds(seconds, kQFSampleTimescale);
}

QFFormatDescription videoFormat(QSize size = kSize)
{
    return { QFFormatDescription::MediaType::Video, size, false, 0, 0 };
}

// 48000 is also the rate at which audioSample() computes its tone, so the two have to change
// together.
QFFormatDescription audioFormat()
{
    return { QFFormatDescription::MediaType::Audio, {}, false, 48000, 1 };
}

// Makes a picture of a tenth of a second that shows number, which writtenFrames() reads back from
// the movie.
QFSampleBufferRef videoSample(double seconds, quint64 number)
{
    auto sample = std::make_shared<QFSampleBuffer>();
    sample->format = videoFormat();
    sample->presentationTime = at(seconds);
    sample->duration = MediaTime(1, 10);
    platform::FramePool pool(1);
    sample->picture = pool.frame(platform::PixelFormat::Rgb32, kSize);
    // The image wraps the picture's own memory, so drawing into it fills the sample. The stride is
    // passed because a row may be longer than its pixels.
    QImage image(sample->picture.bits(), kSize.width(), kSize.height(), sample->picture.stride(), QImage::Format_RGB32);
    platform::TestPattern::draw(image, number, 0);
    sample->attachments = { { { kQFSampleAttachmentDependsOnOthers, false } } };
    return sample;
}

QFSampleBufferRef audioSample(double seconds, double length)
{
    auto sample = std::make_shared<QFSampleBuffer>();
    sample->format = audioFormat();
    sample->presentationTime = at(seconds);
    // One value per tick of the rate: half a second gives 48000 * 0.5 = 24000 values.
    sample->audio.resize(size_t(48000 * length));
    for (size_t i = 0; i < sample->audio.size(); ++i)
        sample->audio[i] = 0.3f * float(std::sin(2 * M_PI * 440 * double(i) / 48000));
    return sample;
}

// The delegate's calls as they came, on the main thread.
class RecordedDelegate : public MovieRecorderDelegate
{
public:
    QStringList calls;
    QList<Error> errors;

    void movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *) override { calls << "prepared"; }
    void movieRecorderDidFailWithError(PXCustomMovieFileOutput *, const Error &error) override
    {
        calls << "failed";
        errors << error;
    }
    void movieRecorderDidFinishRecording(PXCustomMovieFileOutput *) override { calls << "finished"; }
    void movieRecorderDidTerminate(PXCustomMovieFileOutput *) override { calls << "terminated"; }
};

class PXCustomMovieFileOutputTest : public ::testing::Test
{
protected:
    // Returns a recorder that is ready for samples. An Error is true when something went wrong, so
    // EXPECT_FALSE means that the call succeeded. The checks are not ASSERTs because those cannot
    // be used in a function that returns a value.
    std::unique_ptr<PXCustomMovieFileOutput> prepared(bool withAudio = false)
    {
        auto recorder = PXCustomMovieFileOutput::create(folder.filePath(QStringLiteral("movie.mov")));
        EXPECT_FALSE(recorder->addVideoTrack(videoFormat()));
        if (withAudio) {
            EXPECT_FALSE(recorder->addAudioTrack(audioFormat()));
        }
        EXPECT_FALSE(recorder->setDelegate(&delegate, &context));
        EXPECT_FALSE(recorder->prepareToRecord());
        // Samples appended before this call has come would be refused with "Not ready to record
        // yet".
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return delegate.calls.contains("prepared"); }));
        return recorder;
    }

    void finish(PXCustomMovieFileOutput &recorder)
    {
        ASSERT_FALSE(recorder.finishRecording());
        // "prepared" is already the first entry, so the second is the outcome, be it success or
        // failure; the tests then check which.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.calls.size() >= 2; }));
    }

    // The shown frames' starts in seconds, and the numbers they show.
    std::pair<QList<double>, QList<quint64>> writtenFrames()
    {
        auto reader = platform::MediaEngine::shared().openMovie(folder.filePath(QStringLiteral("movie.mov")));
        EXPECT_TRUE(reader.ok()) << reader.error().localizedDescription().toStdString();
        // Empty lists let the caller's comparisons fail without touching a movie that did not
        // open.
        if (!reader)
            return {};
        const platform::VideoFrameTimes times = reader.value()->videoFrameTimes().value();
        QList<double> starts;
        QList<quint64> numbers;
        for (const MediaTime &start : times.starts) {
            // Rounded to milliseconds, so that a start can be compared with a literal such as 0.4.
            starts << std::round(start.seconds() * 1000) / 1000;
            const platform::Result<platform::VideoFrame> frame = reader.value()->frameAt(start);
            // 9999 marks a picture whose number cannot be read; no test draws it.
            numbers << platform::TestPattern::readNumber(frame.value().image()).value_or(9999);
        }
        return { starts, numbers };
    }

    QTemporaryDir folder;
    // The delegate's calls are tied to this object. As members, it and the delegate outlive the
    // recorders the tests hold.
    QObject context;
    RecordedDelegate delegate;
};

} // namespace

TEST_F(PXCustomMovieFileOutputTest, APauseLeavesNoGapAndDurationCountsRecordedTimeOnly)
{
    auto recorder = prepared();
    quint64 number = 0;
    // The limit lies between two steps, so the rounding errors of adding 0.1 cannot change the
    // count: ten pictures, 10.0 to 10.9.
    for (double t = 10.0; t < 10.95; t += 0.1)
        ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(t, number++)));
    recorder->pauseRecording();
    // Appending during a pause is no error. The number 500 would give away a paused picture that
    // got into the movie.
    for (double t = 11.0; t < 12.95; t += 0.1)
        ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(t, 500)));
    recorder->resumeRecording();
    for (double t = 13.0; t < 13.95; t += 0.1)
        ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(t, number++)));
    finish(*recorder);
    EXPECT_EQ(delegate.calls, (QStringList { "prepared", "finished" }));
    EXPECT_EQ(recorder->status(), PXCustomMovieFileOutput::Finished);

    const auto [starts, numbers] = writtenFrames();
    ASSERT_EQ(starts.size(), 20);
    for (int i = 0; i < starts.size(); ++i) {
        // Picture 10 was taken at 13.0, 3 s after the first, and has to start at 1.0 once the 2 s
        // pause is taken out.
        EXPECT_NEAR(starts.at(i), i * 0.1, 0.002) << i;
        EXPECT_EQ(numbers.at(i), quint64(i)) << i;
    }
    // From the first picture to the last, less the 2 s paused: 1.9 s.
    EXPECT_EQ(recorder->duration(), 2.0f);
}

TEST_F(PXCustomMovieFileOutputTest, AnOutsideStartTimeStartsTheMovieAndLateOrEarlySamplesAreDropped)
{
    auto recorder = prepared(true);
    recorder->setExteralBounaryTimeOnMaiThread(true);
    recorder->setStartTime(at(9.8));
    // Sound before the first picture has started the movie is dropped.
    ASSERT_FALSE(recorder->appendAudioSampleBuffer(audioSample(9.9, 0.1)));
    // The sound above was accepted without an error, yet it did not start the movie.
    EXPECT_FALSE(recorder->isWritingStarted());
    ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(10.0, 0)));
    // Writing starts only some time after the first picture is appended; sound sent before that
    // could be dropped like the one above.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder->isWritingStarted(); }));
    ASSERT_FALSE(recorder->appendAudioSampleBuffer(audioSample(10.0, 0.5)));
    ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(10.2, 1)));
    // Older than the last picture written, or within the same tick of the
    // movie's clock, as a camera gives them catching up after a stall.
    ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(10.1, 2)));
    ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(10.2005, 4)));
    ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(10.3, 3)));
    finish(*recorder);
    EXPECT_EQ(delegate.calls, (QStringList { "prepared", "finished" }));

    const auto [starts, numbers] = writtenFrames();
    // Times count from the outside start at 9.8: 10.2 gives 0.4 and 10.3 gives 0.5. The first
    // picture, taken at 10.0, is shown from 0.0 and not from 0.2, so the movie has no empty
    // beginning.
    EXPECT_EQ(starts, (QList<double> { 0.0, 0.4, 0.5 }));
    EXPECT_EQ(numbers, (QList<quint64> { 0, 1, 3 }));
    auto reader = platform::MediaEngine::shared().openMovie(recorder->outputFilePath());
    ASSERT_TRUE(reader.ok());
    EXPECT_TRUE(reader.value()->info().hasAudio());
}

TEST_F(PXCustomMovieFileOutputTest, AFullDiskEndsTheMovieOnceWithItsError)
{
    // Makes the test's folder the package location, the same folder whose free space sets the
    // limit further down.
    ASSERT_FALSE(platform::UserDefaults::standardUserDefaults().setObject(folder.path(), kQFPackageLocationKey));
    auto recorder = prepared();
    for (int i = 0; i < 5; ++i)
        ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(1.0 + i * 0.1, quint64(i))));
    // The five pictures have to be written before the limit rises, as the test expects exactly
    // these in the movie.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder->pendingWrites() == 0; }));
    // Less free than the least the recorder keeps, as 60 MiB are below 64 MiB.
    recorder->setMinFreeDiskSpace(QStorageInfo(folder.path()).bytesAvailable() + (qint64(1) << 30));
    // The limit is now 1 GiB above what is free. Appending still returns no error; the failure
    // comes through the delegate.
    for (int i = 5; i < 10; ++i)
        ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(1.0 + i * 0.1, quint64(i))));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.calls.size() == 2; }));
    for (int i = 10; i < 13; ++i)
        recorder->appendVideoSampleBuffer(videoSample(1.0 + i * 0.1, quint64(i))).ignore("refused or dropped alike");
    recorder->finishRecording().ignore("a failed recorder ignores it");
    // Passes by running into its time limit: for 300 ms neither the late samples nor finishing may
    // cause a third call.
    EXPECT_FALSE(testsupport::processEventsUntil([&] { return delegate.calls.size() > 2; }, std::chrono::milliseconds(300)));

    EXPECT_EQ(delegate.calls, (QStringList { "prepared", "failed" }));
    EXPECT_EQ(delegate.errors.first().domain(), kQFCaptureErrorDomain);
    EXPECT_EQ(delegate.errors.first().code(), kQFDiskFullErrorCode);
    EXPECT_TRUE(recorder->isDiskSpaceFull());
    EXPECT_EQ(recorder->status(), PXCustomMovieFileOutput::Failed);
    const auto [starts, numbers] = writtenFrames();
    // The failed recording still leaves a readable movie with what was written before.
    EXPECT_EQ(numbers, (QList<quint64> { 0, 1, 2, 3, 4 }));
}

TEST_F(PXCustomMovieFileOutputTest, TerminatingReportsTerminationAndAPictureAtTimeZeroIsWritten)
{
    auto recorder = prepared();
    for (int i = 0; i < 3; ++i) {
        platform::VideoFrame picture = recorder->createBuffer();
        ASSERT_FALSE(picture.isNull());
        QImage image(picture.bits(), kSize.width(), kSize.height(), picture.stride(), QImage::Format_RGB32);
        platform::TestPattern::draw(image, quint64(i), 0);
        // The times are 0, 0.1 and 0.2 s, so the first picture has a valid time that happens to be
        // zero.
        ASSERT_FALSE(recorder->appendVideoPixelBuffer(picture, MediaTime(i, 10)));
    }
    ASSERT_FALSE(recorder->terminateRecording());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.calls.size() >= 2; }));
    // Terminating reports "terminated" in place of "finished", and the pictures are still in the
    // file.
    EXPECT_EQ(delegate.calls, (QStringList { "prepared", "terminated" }));
    EXPECT_TRUE(recorder->markAsTermination());
    const auto [starts, numbers] = writtenFrames();
    EXPECT_EQ(numbers, (QList<quint64> { 0, 1, 2 }));
}

TEST(PXCustomMovieFileOutput, DurationRoundsHalvesUp)
{
    // 12.5 - 10.0 = 2.5 has to give 3, where rounding to even would give 2. With 12.4 the result
    // is 2, which also shows that the last picture's own 0.1 s is not counted: 2.5 would round to
    // 3.
    for (const auto &[last, expected] : { std::pair { 12.5, 3.0f }, std::pair { 12.4, 2.0f } }) {
        QTemporaryDir folder;
        QObject context;
        RecordedDelegate delegate;
        auto recorder = PXCustomMovieFileOutput::create(folder.filePath(QStringLiteral("m.mov")));
        ASSERT_FALSE(recorder->addVideoTrack(videoFormat()));
        ASSERT_FALSE(recorder->setDelegate(&delegate, &context));
        ASSERT_FALSE(recorder->prepareToRecord());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !delegate.calls.isEmpty(); }));
        ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(10.0, 0)));
        ASSERT_FALSE(recorder->appendVideoSampleBuffer(videoSample(last, 1)));
        // The duration is read without finishing the movie, so both pictures have to be written
        // first.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder->pendingWrites() == 0; }));
        EXPECT_EQ(recorder->duration(), expected) << last;
    }
}

TEST(PXCustomMovieFileOutput, BitRatesBySizeAndSettings)
{
    // The first two sizes come to 10.1 bits per pixel, as in 1280 * 720 * 10.1 = 9308160; the
    // smallest comes to 4.05.
    EXPECT_EQ(PXCustomMovieFileOutput::bitRateForSize(QSize(1280, 720)), 9308160);
    EXPECT_EQ(PXCustomMovieFileOutput::bitRateForSize(QSize(640, 480)), 3102720);
    EXPECT_EQ(PXCustomMovieFileOutput::bitRateForSize(QSize(320, 240)), 311040);

    auto recorder = PXCustomMovieFileOutput::create(QStringLiteral("/tmp/none.mov"));
    ASSERT_FALSE(recorder->addVideoTrack(videoFormat(QSize(640, 480))));
    EXPECT_EQ(recorder->videoSettings().bitRate, 3102720);
    EXPECT_EQ(recorder->videoSettings().maxKeyFrameFrames, 30);
    recorder->setCompressionSettings(
        { { QStringLiteral("AVVideoCompressionPropertiesKey"),
            QVariantMap { { QStringLiteral("AVVideoAllowFrameReorderingKey"), false } } } });
    EXPECT_FALSE(recorder->videoSettings().reordersFrames);
    // Settings that name one property leave the others, such as the size taken from the track's
    // format, as they were.
    EXPECT_EQ(recorder->videoSettings().size, QSize(640, 480));

    recorder->setMetaData({ { QStringLiteral("GeoLocation"), QString() } });
    ASSERT_EQ(recorder->metadataItems().size(), 1);
    // The location entry given above yields no item of its own; the one item is the model.
    EXPECT_EQ(recorder->metadataItems().first().first, QStringLiteral("model"));
    EXPECT_EQ(PXCustomMovieFileOutput::create(QString()), nullptr);
}

namespace {

// A call made out of turn: refused with its reason in a release build, and
// stopping a debug build with the same reason.
void expectRefused(const std::function<Error()> &call, const QString &domain, const QString &reason)
{
#ifdef QT_NO_DEBUG
    const Error error = call();
    EXPECT_EQ(error.domain(), domain) << reason.toStdString();
    EXPECT_EQ(error.userInfo().value(platform::kLocalizedFailureReasonKey).toString(), reason);
#else
    Q_UNUSED(domain);
    // The call runs in a child process, so the recorder in this process stays as it was. The
    // reason is matched as a regular expression against what the child prints before it ends.
    EXPECT_DEATH(call().ignore("the process ends"), reason.toStdString());
#endif
}

} // namespace

// Walks one recorder through the states in which a call is out of turn, so the order of the steps
// matters. The "threadsafe" style starts the test program anew for each death check, since a plain
// fork is unreliable once other threads are running.
TEST_F(PXCustomMovieFileOutputTest, CallsOutOfTurnAreRefusedWithTheirReasons)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    auto idle = PXCustomMovieFileOutput::create(folder.filePath(QStringLiteral("idle.mov")));
    const QString invalid = kQFInvalidArgumentError;
    const QString inconsistent = kQFInternalInconsistencyError;
    expectRefused([&] { return idle->addVideoTrack(std::nullopt); }, invalid, "NULL format description");
    expectRefused([&] { return idle->addAudioTrack(std::nullopt); }, invalid, "NULL format description");
    expectRefused([&] { return idle->setDelegate(&delegate, nullptr); }, invalid,
                  "Caller must provide a delegateCallbackQueue");
    expectRefused([&] { return idle->appendVideoSampleBuffer(nullptr); }, invalid, "NULL sample buffer");
    expectRefused([&] { return idle->appendVideoSampleBuffer(videoSample(1, 0)); }, inconsistent,
                  "Not ready to record yet");
    expectRefused([&] { return idle->finishRecording(); }, inconsistent, "Not recording");
    ASSERT_FALSE(idle->addVideoTrack(videoFormat()));
    ASSERT_FALSE(idle->addAudioTrack(audioFormat()));
    // Refused only because the two calls above have added a track of each kind.
    expectRefused([&] { return idle->addVideoTrack(videoFormat()); }, inconsistent,
                  "Cannot add more than one video track");
    expectRefused([&] { return idle->addAudioTrack(audioFormat()); }, inconsistent,
                  "Cannot add more than one audio track");
    // A context is demanded only together with a delegate; clearing both is allowed.
    EXPECT_FALSE(idle->setDelegate(nullptr, nullptr));

    auto recording = prepared();
    expectRefused([&] { return recording->addVideoTrack(videoFormat()); }, inconsistent,
                  "Cannot add tracks while not idle");
    expectRefused([&] { return recording->prepareToRecord(); }, inconsistent,
                  "Already prepared, cannot prepare again");
    // The idle recorder never got a delegate, so the calls counted in here come from this recorder
    // alone.
    finish(*recording);
    expectRefused([&] { return recording->finishRecording(); }, inconsistent, "Not recording");
}

TEST_F(PXCustomMovieFileOutputTest, ARecorderLetGoWhileItPreparesGoesQuietly)
{
    for (int round = 0; round < 5; ++round) {
        auto recorder = PXCustomMovieFileOutput::create(folder.filePath(QStringLiteral("gone.mov")));
        ASSERT_FALSE(recorder->addVideoTrack(videoFormat()));
        ASSERT_FALSE(recorder->setDelegate(&delegate, &context));
        ASSERT_FALSE(recorder->prepareToRecord());
        // Let go before any events are processed: a "prepared" call already on its way to the
        // context would arrive during the wait below and fail the test.
        recorder.reset();
    }
    EXPECT_FALSE(testsupport::processEventsUntil([&] { return !delegate.calls.isEmpty(); },
                                                 std::chrono::milliseconds(200)));
}
