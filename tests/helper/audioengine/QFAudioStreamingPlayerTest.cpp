// The streaming player against a TCP server of the test's own on
// 127.0.0.1, playing to a private sound server whose null sink "Speakers"
// is the default output, as its monitor heard it.
#include "helper/audioengine/QFAudioStreamingPlayer.h"

#include "CannedServer.h"
#include "StreamClips.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundRecording.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

namespace streamingplayertest {

// Every status the player told, and whether each came on the main thread.
class Statuses : public QFAudioStreamingPlayerDelegate
{
public:
    void playerStateDidChanged(int status) override
    {
        told.append(status);
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    QList<int> told;
    bool onMainThread = true;
};

} // namespace streamingplayertest

using namespace streamingplayertest;

class StreamingPlayerOnAServer : public PrivateSoundServerTest
{
protected:
    StreamingPlayerOnAServer() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers rate=44100") }) {}

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.setDefaultSink(QStringLiteral("Speakers")));
        player.setDelegate(&statuses);
    }
    void TearDown() override
    {
        player.destroy();
        PrivateSoundServerTest::TearDown();
    }

    bool waitFor(const std::function<bool()> &done, int seconds = 30)
    {
        return testsupport::processEventsUntil(done, std::chrono::seconds(seconds));
    }
    // What Speakers plays over the next `seconds`.
    QList<qint16> listen(double seconds)
    {
        SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
        EXPECT_TRUE(recording.isRecording());
        const qint64 until = player.framesPlayed() + qint64(seconds * QFAudioStreamingPlayer::kPlaybackRate);
        EXPECT_TRUE(waitFor([&] { return player.framesPlayed() >= until || player.status() != QFAudioStreamingPlayer::kPlaying; }));
        return recording.stop();
    }

    QTemporaryDir folder;
    Statuses statuses;
    QFAudioStreamingPlayer player;
};

// A file served with ranges buffers, plays its tone and ends; every status
// reaches the delegate on the main thread.
TEST_F(StreamingPlayerOnAServer, PlaysAServedFileToItsEnd)
{
    const QByteArray file = mp3Of(folder.filePath(QStringLiteral("tone.mp3")), QStringLiteral("sine=frequency=660:sample_rate=44100:duration=6"));
    CannedServer http([&](const QByteArray &request) { return rangedAnswer(request, file); });
    player.preparePlayerWithURL(http.url(QStringLiteral("/tone.mp3")));
    ASSERT_EQ(player.status(), QFAudioStreamingPlayer::kPrepared);
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.status() == QFAudioStreamingPlayer::kPlaying; }));
    EXPECT_NEAR(SoundRecording::loudestFrequency(listen(1)), 660, 10);
    EXPECT_NEAR(player.duration(), 6, 0.3);
    ASSERT_TRUE(waitFor([&] { return player.status() == QFAudioStreamingPlayer::kEnded; }));
    EXPECT_NEAR(double(player.framesPlayed()) / QFAudioStreamingPlayer::kPlaybackRate, 6, 0.3);
    ASSERT_TRUE(waitFor([&] { return statuses.told.endsWith(QFAudioStreamingPlayer::kEnded); }));
    EXPECT_TRUE(statuses.onMainThread);
    const QList<int> order { QFAudioStreamingPlayer::kPrepared, QFAudioStreamingPlayer::kBuffering, QFAudioStreamingPlayer::kPlaying };
    EXPECT_EQ(statuses.told.mid(0, 3), order);
}

// A seek reads on from the byte its time gives: the second tone is heard.
TEST_F(StreamingPlayerOnAServer, SeeksByAByteEstimate)
{
    const QByteArray file = mp3Of(folder.filePath(QStringLiteral("two.mp3")),
                                  QStringLiteral("sine=frequency=440:sample_rate=44100:duration=8[a];"
                                                 "sine=frequency=880:sample_rate=44100:duration=8[b];[a][b]concat=v=0:a=1"));
    CannedServer http([&](const QByteArray &request) { return rangedAnswer(request, file); });
    player.preparePlayerWithURL(http.url(QStringLiteral("/two.mp3")));
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.status() == QFAudioStreamingPlayer::kPlaying; }));
    EXPECT_NEAR(SoundRecording::loudestFrequency(listen(0.5)), 440, 10);
    std::optional<bool> sought;
    player.seekToTime(12, [&](bool done) { sought = done; });
    ASSERT_TRUE(waitFor([&] { return sought.has_value(); }));
    EXPECT_TRUE(*sought);
    ASSERT_TRUE(waitFor([&] { return http.requests.size() == 2; }));
    EXPECT_TRUE(http.requests.last().contains("Range: bytes="));
    ASSERT_TRUE(waitFor([&] { return player.status() == QFAudioStreamingPlayer::kPlaying; })) << player.status() << " " << ::testing::PrintToString(statuses.told);
    EXPECT_NEAR(player.currentPlaybackTime(), 12, 1);
    EXPECT_NEAR(SoundRecording::loudestFrequency(listen(0.5)), 880, 10);
}

// A stream shorter than the pre-buffer ends while buffering: what was
// buffered is still heard, then the player ends.
TEST_F(StreamingPlayerOnAServer, PlaysOutTheTailOfAStreamEndingWhileBuffering)
{
    player.setPreBufferingCacheInSeconds(5);
    const QByteArray file = mp3Of(folder.filePath(QStringLiteral("short.mp3")), QStringLiteral("sine=frequency=550:sample_rate=44100:duration=1.5"));
    CannedServer http([&](const QByteArray &request) { return rangedAnswer(request, file); });
    player.preparePlayerWithURL(http.url(QStringLiteral("/short.mp3")));
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.status() == QFAudioStreamingPlayer::kEnded; }));
    EXPECT_NEAR(SoundRecording::loudestFrequency(recording.stop()), 550, 10);
    EXPECT_NEAR(double(player.framesPlayed()) / QFAudioStreamingPlayer::kPlaybackRate, 1.5, 0.2);
}

// Bytes that are no sound fail the player with the parser's code; the
// program goes on.
TEST_F(StreamingPlayerOnAServer, GarbageFailsWithTheParsersCode)
{
    QByteArray garbage(200 * 1024, '\0');
    std::mt19937 random(11);
    for (char &byte : garbage)
        byte = char(random());
    CannedServer http([&](const QByteArray &request) { return rangedAnswer(request, garbage); });
    player.preparePlayerWithURL(http.url(QStringLiteral("/noise.mp3")));
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.status() == QFAudioStreamingPlayer::kFailed; }));
    EXPECT_EQ(player.streamErrorCode(), QFAudioStreamingPlayer::kParserError);
    EXPECT_FALSE(player.isAudioPlaying());
}

// A connection that breaks off mid-way is taken up again where playback
// stood, on a ranged request, and the stream plays to its end; an ICY
// radio's answer plays as well.
TEST_F(StreamingPlayerOnAServer, ReadsOnAfterALostConnectionAndPlaysAnIcyRadio)
{
    const QByteArray file = mp3Of(folder.filePath(QStringLiteral("cut.mp3")), QStringLiteral("sine=frequency=660:sample_rate=44100:duration=6"));
    int answers = 0;
    CannedServer http([&](const QByteArray &request) {
        const QByteArray whole = rangedAnswer(request, file);
        // The first answer breaks off after a third of its body.
        return ++answers == 1 ? whole.left(whole.indexOf("\r\n\r\n") + 4 + file.size() / 3) : whole;
    });
    player.preparePlayerWithURL(http.url(QStringLiteral("/cut.mp3")));
    player.play();
    ASSERT_TRUE(waitFor([&] { return http.requests.size() >= 2; }));
    EXPECT_TRUE(http.requests[1].contains("Range: bytes="));
    ASSERT_TRUE(waitFor([&] { return player.status() == QFAudioStreamingPlayer::kEnded; }));
    EXPECT_EQ(player.streamErrorCode(), QFAudioStreamingPlayer::kGeneralError);

    CannedServer radio([&](const QByteArray &) { return "ICY 200 OK\r\nicy-name: Test\r\nContent-Type: audio/mpeg\r\n\r\n" + file; });
    player.preparePlayerWithURL(radio.url(QStringLiteral("/radio")));
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.status() == QFAudioStreamingPlayer::kPlaying; }));
    EXPECT_NEAR(SoundRecording::loudestFrequency(listen(0.5)), 660, 10);
}
