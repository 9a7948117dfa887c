// The file preview, the buffer player and the AV player on a private PulseAudio server
// whose null sink "Speakers" is the default output, as its monitor heard them.
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFAudioFilePreview.h"
#include "helper/audioengine/SonvexAVPlayer.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "helper/audioengine/SonvexAudioProvider.h"
#include "helper/audioengine/SonvexBufferPlayer.h"
#include "helper/audioengine/SonvexEffect.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundRecording.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>

namespace {

// Has ffmpeg write a stereo 16-bit sine at 44100 Hz and waits for it, up to a minute. The path is
// returned even when ffmpeg fails; the expectation then marks the test as failed.
QString toneFile(const QString &path, int frequency, double seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2").arg(frequency).arg(seconds), "-ac", "2", "-c:a", "pcm_s16le", path });
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

// A tone the program makes itself, counted as it is pulled.
class ToneProvider : public SonvexAudioProvider
{
public:
    platform::AudioFormat audiodataFormat() const override { return { 48000, 2 }; }
    platform::AudioStatus fillAudioData(platform::AudioBuffers &buffers, quint32 frames) override
    {
        // The phase runs on from call to call, so the tone has no jump where two buffers meet.
        for (quint32 i = 0; i < frames; ++i, ++mPhase) {
            const float sample = float(0.5 * std::sin(2 * std::numbers::pi * 550.0 * double(mPhase) / 48000.0));
            for (int c = 0; c < buffers.channels(); ++c)
                buffers.channel(c)[i] = sample;
        }
        // Counts frames, not samples of all channels. It is atomic because the test may read it
        // while another thread fills buffers.
        pulled.fetch_add(frames);
        return 0;
    }
    std::atomic<qint64> pulled = 0;

private:
    qint64 mPhase = 0;
};

// Keeps the statuses in the order they were told, repeats included, so a test can check the whole
// sequence.
class StatusList : public SonvexPlayerDelegate
{
public:
    void playerStatusDidChange(qint64 status, const QVariantMap &) override { statuses.append(status); }
    QList<qint64> statuses;
};

} // namespace

class PlayersOnAServer : public PrivateSoundServerTest
{
protected:
    PlayersOnAServer() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers rate=44100") }) {}

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        // A skip or fatal failure in the base `SetUp` only returns from that function, so it has
        // to be asked for here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The players open the default output, so it has to be the sink that the tests record.
        ASSERT_TRUE(server.setDefaultSink(QStringLiteral("Speakers")));
    }

    // Makes new units on each call: one that reads the file, followed by the system output.
    QList<std::shared_ptr<SonvexEffect>> previewChain() const
    {
        return { std::make_shared<SonvexEffect>(QFAudioComponentDescription::getFileComponentDescription()),
                 SonvexAudioFactory::defaultSystemUnit() };
    }

    // Lives as long as the fixture, so the files remain until the test body and its players are
    // done.
    QTemporaryDir dir;
};

TEST_F(PlayersOnAServer, APreviewPlaysOnceAndEnds)
{
    QFAudioFilePreview preview(toneFile(dir.filePath(QStringLiteral("tone.wav")), 660, 0.5));
    ASSERT_TRUE(preview.hasEngine());
    // Starts at a value that means failure; finding 0 right after the call shows that the
    // completion ran before the call returned.
    qint32 loaded = 1;
    preview.loadEngineWithEffects(previewChain(), [&](qint32 status) { loaded = status; });
    ASSERT_EQ(loaded, 0);
    // Recording starts before the preview, so the beginning of the half second of tone isn't
    // missed.
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    QList<qint32> ended;
    EXPECT_EQ(preview.startPreviewWithCompletion([&](qint32 state) { ended.append(state); }), 0);
    EXPECT_EQ(preview.getPreviewState(), QFAudioFilePreview::kPlaying);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !ended.isEmpty(); }, std::chrono::seconds(10)));
    // A preview that reaches its end by itself hands over `kPlaying`, not `kStopped`; that is how
    // the two endings differ.
    EXPECT_EQ(ended, QList<qint32> { QFAudioFilePreview::kPlaying });
    const QList<qint16> heard = recording.stop();
    EXPECT_GT(SoundRecording::peak(heard), 2000);
    EXPECT_NEAR(SoundRecording::loudestFrequency(heard), 660, 10);
    // Stopping after the end must not call the completion a second time.
    preview.stopPreview();
    EXPECT_EQ(ended.size(), 1);
}

TEST_F(PlayersOnAServer, APreviewStoppedEarlyTellsItsStateOnce)
{
    // Five seconds are far more than the test needs, so the preview can't end by itself before it
    // is stopped.
    QFAudioFilePreview preview(toneFile(dir.filePath(QStringLiteral("long.wav")), 660, 5));
    preview.loadEngineWithEffects(previewChain(), {});
    QList<qint32> ended;
    ASSERT_EQ(preview.startPreviewWithCompletion([&](qint32 state) { ended.append(state); }), 0);
    // No events are processed between this and the check, so the completion has to run inside
    // `stopPreview`.
    preview.stopPreview();
    EXPECT_EQ(ended, QList<qint32> { QFAudioFilePreview::kStopped });
}

TEST_F(PlayersOnAServer, APreviewOfAFileThatCannotBeOpenedHasNoEngineAndSaysSoAtStart)
{
    QFAudioFilePreview preview(dir.filePath(QStringLiteral("missing.wav")));
    EXPECT_FALSE(preview.hasEngine());
    // The constructor only leaves the engine out; the reason is first told here, as the return
    // value.
    EXPECT_EQ(preview.startPreviewWithCompletion({}), QFAudioFilePreview::kFileNotReadable);
}

TEST_F(PlayersOnAServer, ABufferPlayerPlaysWhatItsProviderFills)
{
    // The player gets a plain pointer to the provider, which is declared first and so is destroyed
    // after the player.
    ToneProvider provider;
    SonvexBufferPlayer player(&provider);
    int completions = 0;
    player.prepareWithEffects({}, [&](qint32 status) {
        EXPECT_EQ(status, 0);
        ++completions;
    });
    // Asked again before any event is processed. By the time the first completion has come, this
    // second request must not have added another.
    player.prepareWithEffects({}, [&](qint32) { ++completions; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return completions > 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(completions, 1);
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    player.play();
    EXPECT_EQ(player.playerStatus(), playerstatus::kPlaying);
    // More than 48000 frames at 48000 Hz is over a second of tone, enough to measure its
    // frequency.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return provider.pulled.load() > 48000; }, std::chrono::seconds(10)));
    player.stop();
    // A stop leaves the player completed and no longer prepared.
    EXPECT_EQ(player.playerStatus(), playerstatus::kCompleted);
    EXPECT_FALSE(player.isPrepared());
    const QList<qint16> heard = recording.stop();
    // An amplitude of 0.5 is about 16384 in 16-bit samples, so 8000 leaves room for some loss on
    // the way.
    EXPECT_GT(SoundRecording::peak(heard), 8000);
    EXPECT_NEAR(SoundRecording::loudestFrequency(heard), 550, 10);
}

TEST_F(PlayersOnAServer, TheAVPlayerPlaysItsItemThroughTheEffectsAndPausesWhilePlaying)
{
    SonvexAVPlayer player(toneFile(dir.filePath(QStringLiteral("item.wav")), 770, 3));
    StatusList statuses;
    player.setDelegate(&statuses);
    int completions = 0;
    player.prepareWithEffects({ std::make_shared<SonvexEffect>(QFAudioComponentDescription::getReverbComponentDescription()) },
                              [&](qint32 status) {
                                  EXPECT_EQ(status, 0);
                                  ++completions;
                              });
    // No event has been processed yet, so the completion came from within `prepareWithEffects`.
    EXPECT_EQ(completions, 1);
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    // `play` is not called: once prepared, the player starts by itself when events are processed.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player.playerStatus() == playerstatus::kPlaying; }, std::chrono::seconds(10)));
    EXPECT_EQ(statuses.statuses, (QList<qint64> { playerstatus::kPrepared, playerstatus::kPlaying }));
    EXPECT_NEAR(player.duration(), 3.0, 1e-3);
    // Waits for both the clock and the slices, so the item is known to have gone through the
    // effects, and enough of it is recorded.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player.currentTime() >= 0.8 && player.processedSlices() > 10; }, std::chrono::seconds(10)));
    player.pause();
    EXPECT_EQ(player.playerStatus(), playerstatus::kPaused);
    // A second pause while paused must not be told to the delegate again; the count of 1 below
    // checks that.
    player.pause();
    player.play();
    EXPECT_EQ(statuses.statuses.count(playerstatus::kPaused), 1);
    EXPECT_EQ(player.playerStatus(), playerstatus::kPlaying);
    const QList<qint16> heard = recording.stop();
    EXPECT_GT(SoundRecording::peak(heard), 2000);
    EXPECT_NEAR(SoundRecording::loudestFrequency(heard), 770, 10);
}

TEST_F(PlayersOnAServer, TheAVPlayerLeavesAnItemThatCannotBeReadAlone)
{
    SonvexAVPlayer player(dir.filePath(QStringLiteral("missing.wav")));
    // Preparing fails here without a completion to tell it. Neither `play` nor `pause` may then
    // move the player out of `kCreated`.
    player.prepareWithEffects({}, {});
    player.play();
    EXPECT_EQ(player.playerStatus(), playerstatus::kCreated);
    player.pause();
    EXPECT_EQ(player.playerStatus(), playerstatus::kCreated);
}

// A movie without sound is prepared and plays all the same, its length in
// silence, with no processing step.
TEST_F(PlayersOnAServer, TheAVPlayerPlaysAnItemWithoutSound)
{
    const QString movie = dir.filePath(QStringLiteral("picture.mp4"));
    QProcess ffmpeg;
    // Only a picture source is given, so the file has no audio track. Two seconds at 10 frames per
    // second make 20 frames.
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-c:v", "mpeg4", movie });
    ASSERT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    SonvexAVPlayer player(movie);
    StatusList statuses;
    player.setDelegate(&statuses);
    player.prepareWithEffects({ std::make_shared<SonvexEffect>(QFAudioComponentDescription::getReverbComponentDescription()) }, {});
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player.playerStatus() == playerstatus::kPlaying; }, std::chrono::seconds(10)));
    EXPECT_EQ(statuses.statuses, (QList<qint64> { playerstatus::kPrepared, playerstatus::kPlaying }));
    // With no sound to work on, no processor is made, although an effect was given.
    EXPECT_FALSE(player.audioProcessor());
    EXPECT_NEAR(player.duration(), 2.0, 0.05);
    // The time has to move on without any audio slices to drive it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player.currentTime() >= 0.3; }, std::chrono::seconds(10)));
    player.pause();
    EXPECT_EQ(player.playerStatus(), playerstatus::kPaused);
}
