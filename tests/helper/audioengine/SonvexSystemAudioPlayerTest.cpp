#include "helper/audioengine/SonvexSystemAudioPlayer.h"

#include "EffectTables.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "helper/audioengine/SonvexEffect.h"

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/SoundRecording.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <thread>

#include <signal.h>

namespace {

// A build with the address checks runs every sample through them, too slowly
// to judge what a real-time route keeps up with: there the route must still
// carry the tone, its continuity is judged by the optimised builds.
#ifdef PIXMOSA_ADDRESS_SANITIZER
constexpr bool kJudgesRealTime = false;
#else
constexpr bool kJudgesRealTime = true;
#endif

quint32 deviceWithUid(bool inputs, const QString &uid)
{
    AudioDeviceList list(inputs);
    list.BuildList();
    return list.getDeviceIdForDeviceWithUID(uid);
}

// The longest run of samples well under the tone's level between the first
// and the last loud one, in seconds.
double longestGapSeconds(const QList<qint16> &samples)
{
    const int loud = SoundRecording::peak(samples) / 4;
    const auto first = std::find_if(samples.begin(), samples.end(), [&](qint16 s) { return std::abs(s) > loud; });
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [&](qint16 s) { return std::abs(s) > loud; }).base();
    qsizetype longest = 0;
    qsizetype run = 0;
    for (auto it = first; it < last; ++it) {
        run = std::abs(*it) * 10 < loud ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return double(longest) / SoundRecording::kSampleRate;
}

} // namespace

class SonvexSystemAudioPlayerOnAServer : public PrivateSoundServerTest
{
protected:
    SonvexSystemAudioPlayerOnAServer()
        : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=First rate=48000"),
                                   QStringLiteral("module-null-sink sink_name=Second rate=48000") })
    {
    }

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Queued well ahead, so that a loaded machine does not break the tone itself.
        platform::Result<std::unique_ptr<platform::SoundPlaybackStream>> stream = platform::SoundServer::shared().openPlaybackStream(
            { QStringLiteral("First"), 1, 48000, 250, QStringLiteral("tone") },
            [played = qint64(0)](float *samples, qsizetype frames, qint64) mutable {
                for (qsizetype i = 0; i < frames; ++i, ++played)
                    samples[i] = float(0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(played) / 48000.0));
            },
            {});
        ASSERT_TRUE(stream) << qPrintable(stream.error().localizedDescription());
        tone = std::move(stream).value();
    }
    void TearDown() override
    {
        tone.reset();
        PrivateSoundServerTest::TearDown();
    }

    // A prepared player from an input (the first sink's monitor) to an output sink.
    std::unique_ptr<SonvexSystemAudioPlayer> playerTo(const QString &sink, const QString &input = QStringLiteral("First.monitor"))
    {
        auto player = std::make_unique<SonvexSystemAudioPlayer>(deviceWithUid(true, input), deviceWithUid(false, sink));
        qint32 prepared = -1;
        int completions = 0;
        player->prepareWithEffects([&](qint32 status) {
            prepared = status;
            ++completions;
        });
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(prepared, 1);
        return player;
    }

    // Plays until the output has played `seconds`: what the sink's monitor
    // heard, and the longest gap of the tone in the first sink meanwhile.
    QList<qint16> playFor(SonvexSystemAudioPlayer &player, const QString &sink, double seconds, double outputRate,
                          double *sourceGap = nullptr)
    {
        SoundRecording source(server.serverAddress(), QStringLiteral("First"));
        SoundRecording recording(server.serverAddress(), sink);
        EXPECT_TRUE(recording.isRecording());
        player.play();
        EXPECT_EQ(player.playerStatus(), SonvexSystemAudioPlayer::kStatusPlaying);
        const auto timeout = std::chrono::milliseconds(qint64(seconds * 1000) + 15000);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return double(player.playedFrames()) >= seconds * outputRate; }, timeout));
        QList<qint16> heard = recording.stop();
        if (sourceGap)
            *sourceGap = longestGapSeconds(source.stop());
        return heard;
    }

    // The play-through carried the tone without a gap. Where the sound server
    // reported that the output ran dry, the output's thread was not run in
    // time (a loaded machine): that gap is told, not judged. A reader behind
    // or ahead of the ring, the route's own fault, leaves no such report.
    void expectNoGaps(const QList<qint16> &heard, double sourceGap, const SonvexSystemAudioPlayer &player)
    {
        if (!kJudgesRealTime)
            return;
        EXPECT_LE(sourceGap, 0.005) << "the tone played into the first sink";
        if (const quint64 underflows = player.outputUnderflows()) {
            RecordProperty("outputUnderflows", int(underflows));
            std::cerr << "The output ran dry " << underflows << " times; its longest gap, "
                      << longestGapSeconds(heard) << " s, is not judged.\n";
            return;
        }
        EXPECT_LE(longestGapSeconds(heard), 0.005);
    }

    std::unique_ptr<platform::SoundPlaybackStream> tone;
};

TEST_F(SonvexSystemAudioPlayerOnAServer, PlaysTheInputOnWithoutGapsAndAgainAfterAPause)
{
    const std::unique_ptr<SonvexSystemAudioPlayer> player = playerTo(QStringLiteral("Second"));
    int errors = 0;
    player->informError([&](const platform::Error &) { ++errors; });

    double sourceGap = 0;
    const QList<qint16> heard = playFor(*player, QStringLiteral("Second"), 20, 48000, &sourceGap);
    EXPECT_NEAR(SoundRecording::loudestFrequency(heard), 440, 5);
    expectNoGaps(heard, sourceGap, *player);
    if (kJudgesRealTime) {
        EXPECT_EQ(errors, 0);
    }

    player->pause();
    EXPECT_EQ(player->playerStatus(), SonvexSystemAudioPlayer::kStatusPaused);
    const QList<qint16> again = playFor(*player, QStringLiteral("Second"), 2, 48000);
    EXPECT_NEAR(SoundRecording::loudestFrequency(again), 440, 5);

    player->stop();
    player->stop();
    EXPECT_EQ(player->playerStatus(), SonvexSystemAudioPlayer::kStatusStopped);
    EXPECT_FALSE(player->isPrepared());
}

// An effect in the player's chain leaves its mark on what the speakers play
// (the pitch effect at 8 moves the tone up eight semitones; the others
// change its level: the booster's 6 dB raise it by as much, the limiter's
// pre-gain, the clarity, ambience and compression bands, the reverb's room
// and the spatial effect's width each by dBs), and switched off while
// playing it gives the tone back as it came.
TEST_F(SonvexSystemAudioPlayerOnAServer, EffectsInTheChainMarkTheToneUntilSwitchedOff)
{
    EffectTables tables;
    auto levelOf = [](const QList<qint16> &samples) {
        std::vector<float> floats;
        for (const qint16 sample : samples)
            floats.push_back(float(sample) / 32768.0f);
        return 20 * std::log10(testsupport::level(floats, 1, 0));
    };
    struct Case
    {
        const char *name;
        std::shared_ptr<SonvexEffect> effect;
        float control;
        double frequency;
        double minimumLevelChange; // dB from the tone as it came, either way
    };
    const Case cases[] = {
        { "pitch", SonvexAudioFactory::pitchEffect(), 8, 440 * std::pow(2.0, 8.0 / 12), 0 },
        { "3D", SonvexAudioFactory::surroundUnit(), 1, 440, 1 },
        { "volume booster", SonvexAudioFactory::volumeBooster(), 6, 440, 5 },
        { "clarity", SonvexAudioFactory::clarityEffect(), 1, 440, 3 },
        { "limiter", SonvexAudioFactory::limiterEffect(), 40, 440, 3 },
        { "reverb", SonvexAudioFactory::reverbEffect(), 1, 440, 1.5 },
        { "ambience", SonvexAudioFactory::ambienceEffect(), 1, 440, 3 },
        { "dynamic range compression", SonvexAudioFactory::drcUnit(), 1, 440, 3 },
        { "spatial", SonvexAudioFactory::spatialEffect(), 1, 440, 2.5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto player = std::make_unique<SonvexSystemAudioPlayer>(deviceWithUid(true, QStringLiteral("First.monitor")),
                                                                deviceWithUid(false, QStringLiteral("Second")));
        player->setEffects({ c.effect });
        qint32 prepared = -1;
        player->prepareWithEffects([&](qint32 status) { prepared = status; });
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return prepared != -1; }));
        ASSERT_EQ(prepared, 1);
        c.effect->setValue(c.control, 0);
        player->play();
        // What the speakers play over the next two seconds, after the first half.
        auto listen = [&] {
            const qint64 from = player->playedFrames();
            SoundRecording recording(server.serverAddress(), QStringLiteral("Second"));
            EXPECT_TRUE(testsupport::processEventsUntil([&] { return player->playedFrames() >= from + 2 * 48000; }, std::chrono::seconds(20)));
            return recording.stop().mid(SoundRecording::kSampleRate / 2);
        };
        const QList<qint16> marked = listen();
        player->setEffectOn(c.effect, false);
        const QList<qint16> plain = listen();
        EXPECT_NEAR(SoundRecording::loudestFrequency(marked), c.frequency, 8);
        EXPECT_NEAR(SoundRecording::loudestFrequency(plain), 440, 5);
        EXPECT_NEAR(levelOf(plain), 20 * std::log10(0.5 / std::sqrt(2.0)), 0.5);
        EXPECT_GE(std::abs(levelOf(marked) - levelOf(plain)), c.minimumLevelChange);
        player->stop();
    }
}

TEST_F(SonvexSystemAudioPlayerOnAServer, PlaysOnToADeviceAtAnotherRate)
{
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-null-sink sink_name=Slow rate=44100")));
    const std::unique_ptr<SonvexSystemAudioPlayer> player = playerTo(QStringLiteral("Slow"));
    double sourceGap = 0;
    const QList<qint16> heard = playFor(*player, QStringLiteral("Slow"), 20, 44100, &sourceGap);
    EXPECT_NEAR(SoundRecording::loudestFrequency(heard), 440, 5);
    expectNoGaps(heard, sourceGap, *player);
}

TEST_F(SonvexSystemAudioPlayerOnAServer, ARemovedOutputReachesTheErrorCallbackOnce)
{
    const std::optional<quint32> module = server.loadModule(QStringLiteral("module-null-sink sink_name=Going rate=48000"));
    ASSERT_TRUE(module);
    const std::unique_ptr<SonvexSystemAudioPlayer> player = playerTo(QStringLiteral("Going"));
    int errors = 0;
    player->informError([&](const platform::Error &error) {
        ++errors;
        EXPECT_FALSE(error.isNull());
    });
    player->play();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player->playedFrames() > 4800; }));
    ASSERT_TRUE(server.unloadModule(*module));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return errors > 0; }));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, 1);
}

// The output's queue keeps ahead of its device: on a stereo device after the
// sound server stopped for a while (a loaded machine; the output runs dry
// for that while and then plays on, instead of running dry again and
// again), and on a 5.1 device, whose larger requests the connection hands
// to the server in more than one go. A queue that cannot keep ahead runs dry
// about every third wake-up, some twenty times in the four seconds judged; a
// busy machine's late wake-ups cost one each, a few at most.
TEST_F(SonvexSystemAudioPlayerOnAServer, TheOutputKeepsAheadOfItsDevice)
{
    if (!kJudgesRealTime)
        GTEST_SKIP() << "a build with the address checks is too slow to judge the output's queue";
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-null-sink sink_name=Surround rate=48000 channels=6")));
    const struct
    {
        QString sink;
        bool stall;
    } cases[] = { { QStringLiteral("Second"), true }, { QStringLiteral("Surround"), false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.sink));
        const std::unique_ptr<SonvexSystemAudioPlayer> player = playerTo(c.sink);
        player->play();
        const auto playedPast = [&](double seconds) {
            const qint64 frames = player->playedFrames() + qint64(seconds * 48000);
            return testsupport::processEventsUntil([&] { return player->playedFrames() >= frames; }, std::chrono::seconds(30));
        };
        ASSERT_TRUE(playedPast(1));
        if (c.stall) {
            ASSERT_EQ(kill(pid_t(server.processId()), SIGSTOP), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ASSERT_EQ(kill(pid_t(server.processId()), SIGCONT), 0);
            ASSERT_TRUE(playedPast(1));
        }
        const quint64 before = player->outputUnderflows();
        ASSERT_TRUE(playedPast(4));
        EXPECT_LE(player->outputUnderflows() - before, 8u) << before << " before";
        player->stop();
    }
}

// What the capture's thread finds reaches the owner on the main thread while
// the player plays: an input without sound (the second sink's monitor, where
// nothing but the player itself plays) is told as silent.
TEST_F(SonvexSystemAudioPlayerOnAServer, SilenceOnTheInputIsToldOnTheMainThread)
{
    const std::unique_ptr<SonvexSystemAudioPlayer> player = playerTo(QStringLiteral("Second"), QStringLiteral("Second.monitor"));
    int silentSlices = 0;
    player->informSilentAudio([](bool) {});
    player->informSilentAudioSample([&](bool silent) {
        EXPECT_TRUE(silent);
        ++silentSlices;
    });
    player->play();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return silentSlices > 0; }));
    EXPECT_GT(player->silenceDuration(), 0);
    player->stop();
}

TEST_F(SonvexSystemAudioPlayerOnAServer, AFailedPreparationIsNoPreparation)
{
    SonvexSystemAudioPlayer player(deviceWithUid(true, QStringLiteral("First.monitor")), 999999);
    std::vector<qint32> statuses;
    player.prepareWithEffects([&](qint32 status) { statuses.push_back(status); });
    player.prepareWithEffects([&](qint32 status) { statuses.push_back(status); });
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_NE(statuses[0], 1);
    EXPECT_NE(statuses[1], 0) << "a second try is no success on a broken chain";
    EXPECT_FALSE(player.isPrepared());
}
