#include "helper/recording/KLAVScreenRecorder.h"

#include "MovieCheck.h"
#include "RecordingDelegate.h"
#include "RecordingDesktop.h"
#include "helper/recording/KLCustomScreenRecorder.h"
#include "helper/recording/KLRecordingFolder.h"
#include "helper/recording/KLRecordingKeys.h"

#include "platform/av/MediaEngine.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <chrono>

#include <signal.h>

namespace {

constexpr QRgb kRed = 0xffdc2020;
constexpr QRgb kGreen = 0xff20c830;
constexpr QRgb kBlue = 0xff2840dc;
constexpr QRgb kYellow = 0xffe6dc20;
constexpr qint64 kSecond = 1'000'000'000;
constexpr int kSampleRate = 48000;

qint64 steadyNow()
{
    return TonePlayer::steadyNanoseconds();
}

// Handles the main thread's events until the steady clock reaches `moment`.
void waitUntil(qint64 moment)
{
    ASSERT_TRUE(testsupport::processEventsUntil([moment] { return steadyNow() >= moment; }, std::chrono::seconds(30)));
}

QString moviePath(const QString &name)
{
    return KLRecordingFolder(testsupport::pathInHome(name + QStringLiteral(".pixmosa"))).createMovieDirectory();
}

} // namespace

// Under Xvfb with a private sound server: a window that changes its colour
// every second, with a tone played into the virtual device when the colour
// changes (once before a pause of a second, once after it), recorded with the
// microphone (880 Hz) and the computer's sound (440 Hz) at 60 frames a second.
TEST(KLAVScreenRecorder, RecordsTheAreaAndBothSoundsInStepAcrossAPause)
{
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    RecordingSetup settings = desktop.settings();
    settings.framesPerSecond = 60;
    RecordingDelegate delegate;
    KLAVScreenRecorder recorder;
    recorder.setDelegate(&delegate);
    ASSERT_TRUE(recorder.prepareWithSettings(settings, true));
    EXPECT_FALSE(recorder.requiresToggle()) << "not a 4K display";
    ASSERT_TRUE(recorder.customScreenRecorder());

    desktop.setColour(kRed);
    const QString path = moviePath(QStringLiteral("Rec 1"));
    const qint64 recording = steadyNow();
    recorder.recordVideoToPath(path);
    // The virtual device's sink plays on once its monitor is recorded too,
    // and is settled a second later.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return desktop.computerSound().isSoundingSince(recording + kSecond / 10); }));
    waitUntil(steadyNow() + kSecond);
    const qint64 start = steadyNow();
    desktop.computerSound().scheduleBurst(start + kSecond, kSecond / 5);
    waitUntil(start + kSecond);
    desktop.setColour(kGreen);
    waitUntil(start + 2 * kSecond);
    desktop.setColour(kBlue);
    desktop.computerSound().scheduleBurst(start + 4 * kSecond, kSecond / 5);
    waitUntil(start + 5 * kSecond / 2);
    recorder.pauseRecording();
    waitUntil(start + 7 * kSecond / 2);
    recorder.resumeRecording();
    waitUntil(start + 4 * kSecond);
    desktop.setColour(kYellow);
    waitUntil(start + 24 * kSecond / 5);
    const qint64 stopped = steadyNow();
    recorder.stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }));

    const RecordingDelegate::Finish finish = delegate.finishes().first();
    EXPECT_EQ(finish.path, path);
    EXPECT_TRUE(finish.error.isNull()) << qPrintable(finish.error.localizedDescription());
    EXPECT_TRUE(finish.interruption.isNull());
    EXPECT_EQ(finish.info, (QVariantMap { { kToggleSupportKey, false } }));
    EXPECT_EQ(delegate.finishes().size(), 1);

    auto reader = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
    const platform::MovieInfo &info = reader.value()->info();
    EXPECT_EQ(info.videoCodecs, QStringList { QStringLiteral("H.264") });
    ASSERT_EQ(info.tracks.size(), 3) << "video, microphone, computer audio";
    EXPECT_EQ(info.tracks[0].kind, platform::MediaKind::Video);
    const QList<platform::MediaTrack> audio = info.audioTracks();
    ASSERT_EQ(audio.size(), 2);
    EXPECT_EQ(audio[0].title, QStringLiteral("Microphone"));
    EXPECT_EQ(audio[1].title, QStringLiteral("Computer Audio"));
    for (const platform::MediaTrack &track : audio) {
        EXPECT_EQ(track.codec, QStringLiteral("AAC"));
        EXPECT_EQ(track.sampleRate, kSampleRate);
    }
    EXPECT_TRUE(reader.value()->videoFrameTimes()->storedInShownOrder) << "no B-frames";
    EXPECT_NEAR(info.duration.seconds(), double(stopped - recording) / kSecond - 1.0, 0.3) << "a second of it paused";

    // The colours at their times, a second of pause left out of the movie. A
    // loaded machine may hold up a grab: the change then lies between the
    // frames on either side of the frames missed.
    const auto green = moviecheck::changeTo(**reader, kGreen);
    const auto blue = moviecheck::changeTo(**reader, kBlue);
    const auto yellow = moviecheck::changeTo(**reader, kYellow);
    ASSERT_TRUE(green && blue && yellow);
    EXPECT_TRUE(moviecheck::isNear(reader.value()->frameAt(platform::MediaTime::fromSeconds(0.5))->image().pixel(160, 120), kRed));
    const auto secondApart = [](const moviecheck::ColourChange &from, const moviecheck::ColourChange &to) {
        return to.lastBefore - from.first <= 1.05 && to.first - from.lastBefore >= 0.95;
    };
    EXPECT_TRUE(secondApart(*green, *blue)) << green->first << " " << blue->first;
    EXPECT_TRUE(secondApart(*blue, *yellow)) << "two seconds of which one was paused: " << blue->first << " " << yellow->first;

    const auto microphone = reader.value()->audioSamples(0, platform::MediaTime(0), platform::MediaTime());
    const auto computer = reader.value()->audioSamples(1, platform::MediaTime(0), platform::MediaTime());
    ASSERT_TRUE(microphone && computer);
    EXPECT_NEAR(testsupport::loudestFrequency(*microphone, 1, 0, kSampleRate), RecordingDesktop::kMicrophoneFrequency, 5);
    EXPECT_NEAR(testsupport::loudestFrequency(*computer, 2, 0, kSampleRate), RecordingDesktop::kComputerFrequency, 5);
    // The tone and the colour that came at one moment lie together, before the pause and after it.
    const std::optional<double> firstTone = moviecheck::soundOnset(*computer, 2, kSampleRate);
    const std::optional<double> secondTone = firstTone ? moviecheck::soundOnset(*computer, 2, kSampleRate, *firstTone + 0.5) : std::nullopt;
    ASSERT_TRUE(firstTone && secondTone);
    // Frames missed for most of a second would leave a second's slip unseen.
    EXPECT_LT(green->first - green->lastBefore, 0.85);
    EXPECT_LT(yellow->first - yellow->lastBefore, 0.85);
    EXPECT_TRUE(green->spans(*firstTone, 0.05)) << *firstTone << " against " << green->lastBefore << "–" << green->first;
    EXPECT_TRUE(yellow->spans(*secondTone, 0.05)) << *secondTone << " against " << yellow->lastBefore << "–" << yellow->first;
}

// A machine with no microphone, the microphone asked for all the same (the
// assistant shows it off, the stored choice is on): the screen is recorded,
// with the computer's sound when it is chosen, and no microphone track.
TEST(KLAVScreenRecorder, WithoutAMicrophoneRecordsTheScreenAndTheComputersSound)
{
    RecordingDesktop desktop(false);
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    for (const bool computerSound : { false, true }) {
        SCOPED_TRACE(computerSound);
        RecordingDelegate delegate;
        KLAVScreenRecorder recorder;
        recorder.setDelegate(&delegate);
        ASSERT_TRUE(recorder.prepareWithSettings(desktop.settings(computerSound), true));
        desktop.setColour(kGreen);
        const QString path = moviePath(computerSound ? QStringLiteral("With sound") : QStringLiteral("Silent"));
        recorder.recordVideoToPath(path);
        ASSERT_FALSE(delegate.hasFinished()) << "it records";
        ASSERT_TRUE(recorder.customScreenRecorder());
        const platform::MovieTimeline &timeline = recorder.customScreenRecorder()->timeline();
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return timeline.hasStarted() && timeline.latestTime() - timeline.startTime() > kSecond; }));
        recorder.stopRecording();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }));

        const RecordingDelegate::Finish finish = delegate.finishes().first();
        EXPECT_TRUE(finish.error.isNull()) << qPrintable(finish.error.localizedDescription());
        auto reader = platform::MediaEngine::shared().openMovie(path);
        ASSERT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
        const platform::MovieInfo &info = reader.value()->info();
        ASSERT_FALSE(info.tracks.isEmpty());
        EXPECT_EQ(info.tracks[0].kind, platform::MediaKind::Video);
        QStringList sounds;
        for (const platform::MediaTrack &track : info.audioTracks())
            sounds.append(track.title);
        EXPECT_EQ(sounds, computerSound ? QStringList { QStringLiteral("Computer Audio") } : QStringList());
        EXPECT_TRUE(moviecheck::isNear(reader.value()->frameAt(platform::MediaTime::fromSeconds(0.5))->image().pixel(160, 120), kGreen));
    }
}

// The sound server killed in the middle of a recording: the picture records
// on without the sounds, and the end says the computer's sound stopped.
TEST(KLAVScreenRecorder, ThePictureRecordsOnWhenTheSoundServerIsKilled)
{
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    RecordingDelegate delegate;
    KLAVScreenRecorder recorder;
    recorder.setDelegate(&delegate);
    ASSERT_TRUE(recorder.prepareWithSettings(desktop.settings(), true));
    ASSERT_TRUE(recorder.customScreenRecorder());
    desktop.setColour(kRed);
    const QString path = moviePath(QStringLiteral("Sound server killed"));
    recorder.recordVideoToPath(path);
    const platform::MovieTimeline &timeline = recorder.customScreenRecorder()->timeline();
    const auto recordedFor = [&](qint64 time) {
        return testsupport::processEventsUntil(
            [&] { return delegate.hasFinished() || (timeline.hasStarted() && timeline.latestTime() - timeline.startTime() > time); });
    };
    ASSERT_TRUE(recordedFor(kSecond));

    ASSERT_EQ(::kill(pid_t(desktop.soundServer().processId()), SIGKILL), 0);
    const qint64 killed = steadyNow();
    waitUntil(killed + kSecond);
    desktop.setColour(kGreen);
    waitUntil(killed + 2 * kSecond);
    EXPECT_FALSE(delegate.hasFinished()) << "the recording went on";
    recorder.stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }));

    const RecordingDelegate::Finish finish = delegate.finishes().first();
    EXPECT_TRUE(finish.error.isNull()) << qPrintable(finish.error.localizedDescription());
    EXPECT_FALSE(finish.interruption.isNull()) << "the computer's sound stopped";
    auto reader = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
    EXPECT_GT(reader.value()->info().duration.seconds(), 2.5);
    const auto green = moviecheck::changeTo(**reader, kGreen);
    ASSERT_TRUE(green) << "the picture after the kill is in the movie";
}
