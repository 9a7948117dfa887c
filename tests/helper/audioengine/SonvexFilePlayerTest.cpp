// The file player on a private PulseAudio server whose null sink "Speakers"
// is the default output: files of tones one after the other made by the
// ffmpeg program, played, sought, paused and cross-faded, as the sink's
// monitor heard them; and the fade volumes the cross-fade follows.
#include "helper/audioengine/SonvexFilePlayer.h"

#include "helper/audioengine/QFFadeUtility.h"
#include "helper/audioengine/QFFileUnit.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundRecording.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// ffmpeg's aevalsrc: one tone a second, in the order given.
QString toneFile(const QString &path, const QList<int> &frequencies)
{
    QString expression = QStringLiteral("0");
    for (qsizetype i = frequencies.size() - 1; i >= 0; --i)
        expression = QStringLiteral("if(lt(t\\,%1)\\,0.5*sin(2*PI*%2*t)\\,%3)").arg(i + 1).arg(frequencies[i]).arg(expression);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("aevalsrc=%1:s=48000:d=%2").arg(expression).arg(frequencies.size()), "-ac", "2", "-c:a", "pcm_s16le", path });
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

// The tone's amplitude in a window of the recording (Goertzel's filter).
double toneAmplitude(const QList<qint16> &samples, qsizetype from, qsizetype count, double frequency)
{
    const double w = 2 * std::numbers::pi * frequency / SoundRecording::kSampleRate;
    double s1 = 0;
    double s2 = 0;
    for (qsizetype i = from; i < std::min(from + count, samples.size()); ++i) {
        const double s = double(samples[i]) / 32768.0 + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2)) / double(count);
}

// Which of the tones is loudest over each tenth of a second from the first loud sample on, while one is clearly there.
QList<int> tonesHeard(const QList<qint16> &samples, const QList<int> &tones)
{
    const int loud = SoundRecording::peak(samples) / 4;
    qsizetype start = 0;
    while (start < samples.size() && std::abs(samples[start]) < loud)
        ++start;
    QList<int> heard;
    const qsizetype window = SoundRecording::kSampleRate / 10;
    for (qsizetype at = start; at + window <= samples.size(); at += window) {
        int best = 0;
        double bestAmplitude = 0.05;
        for (const int tone : tones) {
            if (const double amplitude = toneAmplitude(samples, at, window, tone); amplitude > bestAmplitude) {
                best = tone;
                bestAmplitude = amplitude;
            }
        }
        if (best != 0)
            heard.append(best);
    }
    return heard;
}

// The tones in the order first heard, each with its count of tenths.
QList<std::pair<int, int>> runsOf(const QList<int> &heard)
{
    QList<std::pair<int, int>> runs;
    for (const int tone : heard) {
        if (!runs.isEmpty() && runs.last().first == tone)
            ++runs.last().second;
        else
            runs.append({ tone, 1 });
    }
    return runs;
}

class StatusLog : public SonvexPlayerDelegate
{
public:
    void playerStatusDidChange(qint64 status, const QVariantMap &) override
    {
        statuses.append(status);
        if (onStatus)
            onStatus(status);
    }
    QList<qint64> statuses;
    std::function<void(qint64)> onStatus;
};

} // namespace

TEST(QFFadeUtility, MapsTimesOntoGainsAndStepsWithoutALength)
{
    // A fade-out over the same window is the fade-in turned over.
    struct Case
    {
        float time, start, fade, fadeIn;
    };
    // Fades of 0, 1 and 512 frames at 48 kHz, and before their window.
    const float frame = 1.0f / 48000.0f;
    const Case cases[] = {
        { 5, 4, 2, 0.5f },
        { 3, 4, 2, -0.5f },
        { 0.999f, 1, 0, 0 },
        { 1, 1, 0, 1 },
        { 1 + frame, 1, frame, 1 },
        { 1 + 256 * frame, 1, 512 * frame, 0.5f },
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(QFFadeUtility::fadeInVolumeForMediaTime(c.time, c.start, c.fade), c.fadeIn, 1e-3) << c.time << " " << c.fade;
        EXPECT_NEAR(QFFadeUtility::fadeOutVolumeForTime(c.time, c.start + c.fade, c.fade), 1 - c.fadeIn, 1e-3) << c.time << " " << c.fade;
    }
    EXPECT_FLOAT_EQ(QFFadeUtility::fadeOutVolumeForTime(9, 10, 2), 0.5f);
    EXPECT_FLOAT_EQ(QFFadeUtility::findValueFrom(15, 10, 20, 100, 200), 150);
}

TEST(QFFileUnit, AFileThatCannotBeReadIsAnErrorAndClearsTheLastOne)
{
    QTemporaryDir dir;
    const QString good = toneFile(dir.filePath(QStringLiteral("good.wav")), { 440 });
    QFFileUnit unit;
    ASSERT_EQ(unit.loadAudioFile(good), 0);
    EXPECT_TRUE(unit.isloaded());
    EXPECT_EQ(unit.sampleRate(), 48000);
    EXPECT_EQ(unit.totalFrames(), 48000);

    QFile garbage(dir.filePath(QStringLiteral("garbage.wav")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, '\x5a'));
    garbage.close();
    for (const QString &bad : { garbage.fileName(), dir.filePath(QStringLiteral("missing.wav")) }) {
        ASSERT_EQ(unit.loadAudioFile(good), 0);
        EXPECT_EQ(unit.loadAudioFile(bad), QFFileUnit::kFileNotReadable) << qPrintable(bad);
        EXPECT_FALSE(unit.isloaded());
        EXPECT_EQ(unit.totalFrames(), 0);
        EXPECT_EQ(unit.duration(), 0);
    }
}

class SonvexFilePlayerOnAServer : public PrivateSoundServerTest
{
protected:
    SonvexFilePlayerOnAServer() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers rate=44100") }) {}

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.setDefaultSink(QStringLiteral("Speakers")));
    }

    std::unique_ptr<SonvexFilePlayer> preparedPlayer(const QString &file)
    {
        auto player = SonvexFilePlayer::withPlayerItemURL(file);
        player->setDelegate(&log);
        qint32 prepared = 1;
        player->prepareWithEffects({}, [&](qint32 status) { prepared = status; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return player->isPrepared(); }, std::chrono::seconds(10)));
        EXPECT_EQ(prepared, 0);
        EXPECT_EQ(player->playerStatus(), playerstatus::kPrepared);
        return player;
    }
    bool waitForStatus(qint64 status, std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        return testsupport::processEventsUntil([&] { return !log.statuses.isEmpty() && log.statuses.last() == status; }, timeout);
    }

    QTemporaryDir dir;
    StatusLog log;
};

TEST_F(SonvexFilePlayerOnAServer, PlaysTheTonesInOrderAndAtTheirTimes)
{
    const QList<int> tones { 440, 880, 1320 };
    auto player = preparedPlayer(toneFile(dir.filePath(QStringLiteral("tones.wav")), tones));
    EXPECT_NEAR(player->duration(), 3.0, 1e-6);
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    ASSERT_TRUE(recording.isRecording());
    player->play();
    player->play();
    EXPECT_EQ(log.statuses.count(playerstatus::kPlaying), 1);
    ASSERT_TRUE(waitForStatus(playerstatus::kCompleted));
    const QList<std::pair<int, int>> runs = runsOf(tonesHeard(recording.stop(), tones));
    ASSERT_EQ(runs.size(), 3) << "tones heard: " << runs.size();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(runs[i].first, tones[i]);
        EXPECT_NEAR(runs[i].second, 10, 1) << "tenths of a second of " << tones[i] << " Hz";
    }
}

TEST_F(SonvexFilePlayerOnAServer, SeekPauseAndResumeMoveAndHoldThePosition)
{
    const QList<int> tones { 440, 880, 1320 };
    auto player = preparedPlayer(toneFile(dir.filePath(QStringLiteral("tones.wav")), tones));
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    player->play();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player->currentTime() >= 0.3; }, std::chrono::seconds(10)));
    player->seekToTime(2.0);
    EXPECT_NEAR(player->currentTime(), 2.0, 0.05);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player->currentTime() >= 2.3; }, std::chrono::seconds(10)));
    player->pause();
    EXPECT_EQ(player->playerStatus(), playerstatus::kPaused);
    const double paused = player->currentTime();
    player->pause();
    EXPECT_EQ(log.statuses.count(playerstatus::kPaused), 1);
    player->play();
    EXPECT_NEAR(player->currentTime(), paused, 0.05);
    ASSERT_TRUE(waitForStatus(playerstatus::kCompleted));

    // The second tone was passed over: the first, then the third to the end.
    const QList<std::pair<int, int>> runs = runsOf(tonesHeard(recording.stop(), tones));
    ASSERT_GE(runs.size(), 2);
    EXPECT_EQ(runs.first().first, 440);
    EXPECT_EQ(runs.last().first, 1320);
    // The pause ends the stream, and the sound server takes back what it had
    // mixed of it ahead of time, which its monitor has recorded already; the
    // resume plays that again from the position heard. On a loaded machine the
    // monitor so records up to a few tenths twice, which a listener never hears.
    EXPECT_GE(runs.last().second, 8);
    EXPECT_LE(runs.last().second, 14);
    for (const auto &run : runs)
        EXPECT_NE(run.first, 880);
}

TEST_F(SonvexFilePlayerOnAServer, ACrossFadeSoundsBothFilesThenOnlyTheSecond)
{
    const QString first = toneFile(dir.filePath(QStringLiteral("first.wav")), { 440, 440 });
    const QString second = toneFile(dir.filePath(QStringLiteral("second.wav")), { 880, 880, 880 });
    auto player = preparedPlayer(first);
    player->setEnableCrossfade(true);
    player->setCrossfadeDuration(1.0f);
    int completions = 0;
    log.onStatus = [&](qint64 status) {
        if (status == playerstatus::kCompleted && ++completions == 1)
            player->replacePlayerWithURL(second, {});
    };
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    player->play();
    // The second file's own cross-fade point, a second before its end, is its completion.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return completions >= 2; }, std::chrono::seconds(20)));
    const QList<qint16> heard = recording.stop();
    const qsizetype window = SoundRecording::kSampleRate / 10;
    int both = 0;
    int secondAfterFirst = 0;
    bool firstGone = false;
    bool firstCameBack = false;
    for (qsizetype at = 0; at + window <= heard.size(); at += window) {
        const bool a = toneAmplitude(heard, at, window, 440) > 0.05;
        const bool b = toneAmplitude(heard, at, window, 880) > 0.05;
        both += a && b;
        firstCameBack = firstCameBack || (firstGone && a);
        firstGone = firstGone || (b && !a);
        secondAfterFirst += firstGone && b;
    }
    EXPECT_GE(both, 3) << "tenths of a second with both tones";
    EXPECT_FALSE(firstCameBack);
    EXPECT_GE(secondAfterFirst, 5);
}
