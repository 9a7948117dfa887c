/*
 * Checks how a recording picks between two capture paths and then runs the capture-session path
 * end to end. The choice is tested as plain calculation on frame rate, output area and display,
 * and a stop with no session under way must still report a finish. The full run keeps a fixed
 * order: prepare, record to a path, wait for sound and for the session's start, stop, wait for the
 * delegate. The finish it receives leads to both the movie and the metadata, so the track numbers
 * on disk are tested against the sound in those tracks.
 */
#include "helper/recording/KLDefaultScreenRecorder.h"

#include "MovieCheck.h"
#include "RecordingDelegate.h"
#include "RecordingDesktop.h"
#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLRecordingErrors.h"
#include "helper/recording/KLRecordingFolder.h"
#include "helper/recording/KLRecordingKeys.h"

#include "platform/av/MediaEngine.h"
#include "platform/foundation/PropertyList.h"
#include "platform/system/ScreenFacts.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/TemporaryHome.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(KLAVScreenRecorderChoice, TakesTheCaptureSessionForHighRatesOfLargeAreasOnDisplaysBeyond4K)
{
    // Areas are compared, not sides: 3000 × 1500 is 4,500,000, which 4500 × 1000 reaches although
    // it is only 1000 high, while 2999 × 1500 falls short at 4,498,500.
    const QSizeF threshold(3000, 1500);
    // A 5K display and one of exactly 4K UHD, in pixels.
    const bool fiveK = platform::ScreenFacts::is4K(QSizeF(2560, 1440), 2.0);
    // The first display has 5120 × 2880 pixels at its scale of 2. This one has 3840 × 2160 at a
    // scale of 1 and must not count, as the limit itself is excluded.
    const bool fourK = platform::ScreenFacts::is4K(QSizeF(3840, 2160), 1.0);
    struct Case
    {
        const char *what;
        qint64 fps;
        QSizeF output;
        bool is4KSystem;
        bool captureSession;
    } cases[] = {
        { "59 fps on 5K", 59, QSizeF(3840, 2160), fiveK, false },
        { "60 fps on 5K", 60, QSizeF(3840, 2160), fiveK, true },
        { "an area equal to the threshold's", 60, QSizeF(4500, 1000), fiveK, true },
        { "an area below it", 60, QSizeF(2999, 1500), fiveK, false },
        { "a display of exactly 4K UHD", 60, QSizeF(3840, 2160), fourK, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLAVScreenRecorder::choosesCaptureSession(c.fps, c.output, threshold, c.is4KSystem), c.captureSession) << c.what;

    RecordingSetup withCamera;
    withCamera.framesPerSecond = 60;
    withCamera.withCamera = true;
    EXPECT_EQ(KLAVScreenRecorder::captureSessionSettings(withCamera).framesPerSecond, 30) << "the webcam records at 30";
    EXPECT_EQ(withCamera.framesPerSecond, 60) << "the controller's settings keep theirs";
    // Without a camera nothing caps the rate, so the 60 that led to this path is kept.
    RecordingSetup withoutCamera;
    withoutCamera.framesPerSecond = 60;
    EXPECT_EQ(KLAVScreenRecorder::captureSessionSettings(withoutCamera).framesPerSecond, 60);
}

TEST(KLAVScreenRecorderChoice, StartTimeAndStopWithoutARecorderDoNothing)
{
    // No recorder of either kind exists yet and neither call may create one, so both getters stay
    // null afterwards.
    KLAVScreenRecorder recorder;
    recorder.setStartTime(42);
    recorder.stopRecording();
    EXPECT_FALSE(recorder.customScreenRecorder());
    EXPECT_FALSE(recorder.defaultScreenRecorder());

    // Stopped without a session: at once, with no movie and the recorder's error.
    RecordingDelegate delegate;
    KLDefaultScreenRecorder capture;
    capture.setDelegate(&delegate);
    // The finish is read right after this call with no event loop run in between, so it has to be
    // delivered from within stopRecording().
    capture.stopRecording();
    ASSERT_EQ(delegate.finishes().size(), 1);
    EXPECT_TRUE(delegate.finishes().first().path.isEmpty());
    EXPECT_EQ(delegate.finishes().first().error.domain(), KLRecordingErrors::kRecorderErrorDomain);
    EXPECT_EQ(delegate.finishes().first().error.code(), KLRecordingErrors::kNoSessionCode);
}

// The capture-session path writes each audio device in a track of its own;
// the track description names them by their index among the audio tracks.
TEST(KLDefaultScreenRecorder, WritesEachAudioDeviceInATrackOfItsOwnAsItsDescriptionSays)
{
    RecordingDesktop desktop;
    // A machine that can't provide the desktop skips the test, whereas a desktop that should run
    // and doesn't is a failure.
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    RecordingDelegate delegate;
    KLDefaultScreenRecorder recorder;
    recorder.setDelegate(&delegate);
    ASSERT_TRUE(recorder.prepareWithSettings(desktop.settings(), true));
    EXPECT_EQ(recorder.audioTrackInfo(), (QVariantMap { { kMicrophoneTrackTitle, qint64(0) }, { kComputerAudioTrackTitle, qint64(1) } }));
    EXPECT_EQ(recorder.trackTitleForDeviceId(QStringLiteral("Elsewhere")), QString());

    KLRecordingFolder folder(testsupport::pathInHome(QStringLiteral("Rec 2.pixmosa")));
    const QString path = folder.createMovieDirectory();
    // Taken before the recording starts, so that the wait for sound can be measured from it;
    // 100,000,000 ns is 100 ms later.
    const qint64 recording = TonePlayer::steadyNanoseconds();
    recorder.recordVideoToPath(path);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return desktop.computerSound().isSoundingSince(recording + 100'000'000); }));
    desktop.computerSound().scheduleBurst(TonePlayer::steadyNanoseconds(), -1);
    // A start time of 0 means that the session hasn't begun. The 1.5 seconds that follow are
    // counted only from here, so a slow start doesn't shorten the recorded part.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder.recordSessionStartTime() != 0; }));
    const qint64 sounding = TonePlayer::steadyNanoseconds();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return TonePlayer::steadyNanoseconds() > sounding + 1'500'000'000; }));
    recorder.stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }));
    const RecordingDelegate::Finish finish = delegate.finishes().first();
    EXPECT_TRUE(finish.error.isNull()) << qPrintable(finish.error.localizedDescription());
    // The finish's info goes to disk and is read back from the movie's own directory, so the test
    // sees the indexes as a later reader of the folder would.
    ASSERT_TRUE(folder.writeMetaData(finish.info).isNull());

    const auto metaData = platform::PropertyList::readFile(QFileInfo(path).path() + QStringLiteral("/MetaData.plist"));
    ASSERT_TRUE(metaData);
    const QVariantMap tracks = metaData->toMap();
    auto reader = platform::MediaEngine::shared().openMovie(finish.path);
    ASSERT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
    const QList<platform::MediaTrack> audio = reader.value()->info().audioTracks();
    ASSERT_EQ(audio.size(), 2);
    const struct
    {
        QString title;
        int frequency;
        // The tone source that stands in for the microphone hands over two
        // seconds at a time: what it took before the end comes after it.
        bool lastsTheMovie;
    } expected[] = { { kMicrophoneTrackTitle, RecordingDesktop::kMicrophoneFrequency, false },
                     { kComputerAudioTrackTitle, RecordingDesktop::kComputerFrequency, true } };
    for (const auto &track : expected) {
        // The index comes from the property list, and both the title and the tone of the track it
        // leads to must match. Swapped tracks would show up as the wrong frequency.
        const int index = int(tracks.value(track.title).toLongLong());
        const platform::MediaTrack &info = audio[index];
        EXPECT_EQ(info.title, track.title);
        const auto samples = reader.value()->audioSamples(index, platform::MediaTime(0), platform::MediaTime());
        ASSERT_TRUE(samples);
        EXPECT_NEAR(testsupport::loudestFrequency(*samples, info.channelCount, 0, info.sampleRate), track.frequency, 5) << qPrintable(track.title);
        // The tones sound on without a break: every frame the server gave is
        // written in its place, and nothing between them.
        const double length = double(samples->size() / size_t(info.channelCount)) / info.sampleRate;
        // Samples are interleaved, so the length is counted in frames: 192,000 samples of two
        // channels at 48,000 a second are 96,000 frames, or 2 seconds.
        if (track.lastsTheMovie) {
            EXPECT_NEAR(length, reader.value()->info().duration.seconds(), 0.05) << qPrintable(track.title);
        }
        // A track may open with silence before its tone is first heard, so gaps are looked for
        // only from the onset on.
        const std::optional<double> onset = moviecheck::soundOnset(*samples, info.channelCount, info.sampleRate);
        ASSERT_TRUE(onset) << qPrintable(track.title);
        // Quiet means below a tenth of the track's own level, so the limit follows the loudness of
        // each tone.
        const float quiet = float(testsupport::level(*samples, info.channelCount, 0)) / 10;
        // 50 ms are left out at either end, where the tone may be setting in or breaking off. In
        // between, less than 1 ms may be quiet, which at 48,000 frames a second is fewer than 48
        // frames.
        EXPECT_LT(moviecheck::longestQuietStretch(*samples, info.channelCount, info.sampleRate, *onset + 0.05, length - 0.05, quiet), 0.001)
            << "seconds of silence in " << qPrintable(track.title);
    }
}
