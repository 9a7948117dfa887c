// The stream player against a TCP server of the test's own on 127.0.0.1,
// playing through its effects to a private sound server whose null sink
// "Speakers" is the default output, as its monitor heard it.
#include "helper/audioengine/SonvexStreamPlayer.h"

#include "CannedServer.h"
#include "EffectTables.h"
#include "StreamClips.h"
#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/SonvexPitchEffect.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundRecording.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace streamplayertest {

// What the player told its delegate.
class Told : public SonvexStreamPlayerDelegate
{
public:
    void playerStatusDidChange(qint64 status, const QVariantMap &) override { statuses.append(status); }
    void showProgress() override { ++shown; }
    void stopProgress() override { ++stopped; }
    void handlePlaybackError(const platform::Error &error) override { errors.append(error); }

    QList<qint64> statuses;
    int shown = 0;
    int stopped = 0;
    QList<platform::Error> errors;
};

// Eight semitones up, the pitch effect's top.
double pitched(double frequency)
{
    return frequency * std::pow(2.0, 8 / 12.0);
}

} // namespace streamplayertest

using namespace streamplayertest;

class StreamPlayerOnAServer : public PrivateSoundServerTest
{
protected:
    StreamPlayerOnAServer() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers rate=44100") }) {}

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.setDefaultSink(QStringLiteral("Speakers")));
    }
    void TearDown() override
    {
        player.reset();
        PrivateSoundServerTest::TearDown();
    }

    void makePlayer(const QUrl &url)
    {
        player = SonvexStreamPlayer::withPlayerItemURL(url);
        ASSERT_TRUE(player);
        player->setDelegate(&told);
    }
    bool waitFor(const std::function<bool()> &done, int seconds = 30)
    {
        return testsupport::processEventsUntil(done, std::chrono::seconds(seconds));
    }
    bool waitUntilPlaying()
    {
        return waitFor([&] { return player->playerStatus() == playerstatus::kPlaying && player->streamingPlayer()->isAudioPlaying(); });
    }
    // What Speakers plays over the next `seconds` of the stream.
    double loudestOver(double seconds)
    {
        SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
        EXPECT_TRUE(recording.isRecording());
        QFAudioStreamingPlayer *streaming = player->streamingPlayer();
        const qint64 until = streaming->framesPlayed() + qint64(seconds * QFAudioStreamingPlayer::kPlaybackRate);
        EXPECT_TRUE(waitFor([&] { return streaming->framesPlayed() >= until || !streaming->isAudioPlaying(); }));
        return SoundRecording::loudestFrequency(recording.stop());
    }

    QTemporaryDir folder;
    Told told;
    std::unique_ptr<SonvexStreamPlayer> player;
};

// The stream is heard through its effects; a muted effect (one or all)
// leaves the chain while the stream plays on, and is back when unmuted;
// reloading the effects keeps each one as it stands.
TEST_F(StreamPlayerOnAServer, PlaysTheStreamThroughItsEffects)
{
    EffectTables tables;
    const QByteArray file = mp3Of(folder.filePath(QStringLiteral("tone.mp3")), QStringLiteral("sine=frequency=440:sample_rate=44100:duration=20"));
    CannedServer http([&](const QByteArray &request) { return rangedAnswer(request, file); });
    auto pitch = std::make_shared<SonvexPitchEffect>();
    makePlayer(http.url(QStringLiteral("/tone.mp3")));
    std::optional<qint32> prepared;
    player->prepareWithEffects({ pitch }, [&](qint32 status) { prepared = status; });
    EXPECT_EQ(prepared, 0);
    ASSERT_TRUE(player->audioSystem());
    ASSERT_TRUE(waitFor([&] { return player->isPrepared(); }));
    pitch->setValue(8, 0);
    player->play();
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_NEAR(loudestOver(1), pitched(440), 10);

    player->muteEffect(pitch);
    EXPECT_TRUE(pitch->isMute());
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_NEAR(loudestOver(0.5), 440, 10);
    player->unMuteEffect(pitch);
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_NEAR(loudestOver(1), pitched(440), 10);

    player->muteAllEffects();
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_NEAR(loudestOver(0.5), 440, 10);
    player->unMuteAllEffects();
    EXPECT_FALSE(pitch->isMute());
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_NEAR(loudestOver(1), pitched(440), 10);

    player->reloadEffects();
    EXPECT_FALSE(pitch->isMute());
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_NEAR(loudestOver(1), pitched(440), 10);
}

// Prepared, buffering with the progress shown, playing with it stopped,
// paused once however often asked; a play after a pause reads the stream
// afresh from its beginning, and its end completes the player.
TEST_F(StreamPlayerOnAServer, ReportsTheStreamsStatusesAndRestartsOnPlay)
{
    const QByteArray file = mp3Of(folder.filePath(QStringLiteral("short.mp3")), QStringLiteral("sine=frequency=550:sample_rate=44100:duration=3"));
    CannedServer http([&](const QByteArray &request) { return rangedAnswer(request, file); });
    makePlayer(http.url(QStringLiteral("/short.mp3")));
    player->prepareWithEffects({}, {});
    EXPECT_EQ(told.statuses, QList<qint64> { playerstatus::kPrepared });
    player->play();
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_EQ(told.statuses, (QList<qint64> { playerstatus::kPrepared, playerstatus::kBuffering, playerstatus::kPlaying }));
    EXPECT_EQ(told.shown, 1);
    EXPECT_EQ(told.stopped, 1);

    player->pause();
    player->pause();
    EXPECT_EQ(told.statuses.count(playerstatus::kPaused), 1);
    EXPECT_EQ(player->playerStatus(), playerstatus::kPaused);

    ASSERT_EQ(http.requests.size(), 1);
    player->play();
    ASSERT_TRUE(waitFor([&] { return http.requests.size() == 2; }));
    EXPECT_FALSE(http.requests[1].contains("Range:")) << http.requests[1].toStdString();
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_LT(player->currentTime(), 2.5);
    const int stoppedBefore = told.stopped;
    ASSERT_TRUE(waitFor([&] { return player->playerStatus() == playerstatus::kCompleted; }));
    EXPECT_GT(told.stopped, stoppedBefore);
    EXPECT_TRUE(told.errors.isEmpty());
}

// Bytes that are no sound fail the player with the stream's parser code.
TEST_F(StreamPlayerOnAServer, AStreamOfGarbageIsAPlaybackError)
{
    QByteArray garbage(200 * 1024, '\0');
    std::mt19937 random(7);
    for (char &byte : garbage)
        byte = char(random());
    CannedServer http([&](const QByteArray &request) { return rangedAnswer(request, garbage); });
    makePlayer(http.url(QStringLiteral("/noise.mp3")));
    player->prepareWithEffects({}, {});
    player->play();
    ASSERT_TRUE(waitFor([&] { return !told.errors.isEmpty(); }));
    EXPECT_EQ(player->playerStatus(), playerstatus::kFailed);
    EXPECT_EQ(told.errors.first().domain(), QStringLiteral("Stream"));
    EXPECT_EQ(told.errors.first().code(), QFAudioStreamingPlayer::kParserError);
    EXPECT_EQ(player->failureMessage(), QStringLiteral("Playback"));
}

// Only the network's code is a network failure; every error keeps its code.
TEST(SonvexStreamPlayer, TellsEachStreamErrorCodeAsItsFailure)
{
    const struct
    {
        int code;
        const char *message;
        const char *domain;
    } cases[] = {
        { QFAudioStreamingPlayer::kGeneralError, "Playback", "Stream" },
        { QFAudioStreamingPlayer::kConverterError, "Playback", "Stream" },
        { QFAudioStreamingPlayer::kParserError, "Playback", "Stream" },
        { QFAudioStreamingPlayer::kNetworkError, "Network", "SVNetworkFailure" },
    };
    for (const auto &c : cases) {
        const SonvexStreamPlayer::Failure failure = SonvexStreamPlayer::failureFor(c.code);
        EXPECT_EQ(failure.message, QLatin1String(c.message)) << c.code;
        EXPECT_EQ(failure.error.domain(), QLatin1String(c.domain)) << c.code;
        EXPECT_EQ(failure.error.code(), c.code);
    }
}

// Without an address there is no player; a player whose address is taken
// away completes at its preparation, and its completion is still called.
TEST(SonvexStreamPlayer, WithoutAnAddressItCompletes)
{
    EXPECT_FALSE(SonvexStreamPlayer::withPlayerItemURL(QUrl()));
    std::unique_ptr<SonvexStreamPlayer> player = SonvexStreamPlayer::withPlayerItemURL(QUrl(QStringLiteral("http://127.0.0.1:9/none")));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->playerStatus(), playerstatus::kCreated);
    std::optional<qint32> replaced;
    std::optional<qint32> prepared;
    player->replacePlayerWithURL(QUrl(), [&](qint32 status) { replaced = status; });
    player->prepareWithEffects({}, [&](qint32 status) { prepared = status; });
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(player->playerStatus(), playerstatus::kCompleted);
    EXPECT_FALSE(player->audioSystem());
}
