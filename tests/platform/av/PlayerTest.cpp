// The player: its clock (the sound's, heard through a private PulseAudio
// server, or a clock the test moves), exact pictures at seeks, the stepped
// rates to the end and the start, item replacement and its observers, and
// players that follow another's clock.
#include "platform/av/Player.h"
#include "platform/av/PlayerClock.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/sound/NullAudioOutput.h"
#include "platform/sound/PulseAudioOutput.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/MovieClip.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/SoundRecording.h"
#include "testsupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using namespace platform;
using testsupport::frameNumberOf;

namespace {

MediaTime at(double seconds)
{
    return MediaTime::fromSeconds(seconds);
}

std::shared_ptr<PlayerItem> itemOf(const testsupport::MovieClip &clip, const QString &name)
{
    const QString path = testsupport::pathInHome(name);
    const QString error = testsupport::writeMovieClip(path, clip);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    const auto asset = std::make_shared<MediaAsset>(path);
    Composition composition;
    composition.setNaturalSize(QSizeF(clip.size));
    EXPECT_TRUE(composition.insertTimeRange({ MediaTime(0), asset->duration() }, asset, MediaTime(0)));
    return std::make_shared<PlayerItem>(composition);
}

// 3 s at 10 frames per second, a key frame every 10, B-frames; each frame
// shows its number.
std::shared_ptr<PlayerItem> numberedItem(const QString &name = QStringLiteral("Numbers.mp4"))
{
    testsupport::MovieClip clip;
    clip.frameCount = 30;
    clip.keyFrameInterval = 10;
    clip.preset = QStringLiteral("veryfast");
    clip.paint = testsupport::frameNumberBars();
    return itemOf(clip, name);
}

int shownNumber(const PlayerVideoOutput &output)
{
    return frameNumberOf(output.image());
}

// A player on a clock the test moves, without sound.
struct SilentPlayer
{
    testsupport::ManualClock clock;
    NullAudioOutput silence { QStringLiteral("a test without sound") };
    Player player;
    std::shared_ptr<PlayerVideoOutput> output;

    explicit SilentPlayer(std::shared_ptr<PlayerItem> item) : player(std::move(item), clock, silence), output(player.videoOutput(QSize(64, 48))) {}

    // One frame's time on, and the picture of the new time shown.
    void advanceFrame()
    {
        clock.advance(std::chrono::milliseconds(100));
        const MediaTime time = player.currentTime();
        testsupport::processEventsUntil([&] { return output->time() == time || player.rate() == 0.0; });
    }
};

} // namespace

TEST(Player, ExactSeeksShowTheFrameOfEachTimeAndALaterSeekInterruptsAnEarlierOne)
{
    testsupport::TemporaryHome home;
    SilentPlayer silent(numberedItem());
    const std::pair<double, int> seeks[] = { { 1.25, 12 }, { 0.0, 0 }, { 2.95, 29 }, { 1.9, 19 }, { 1.0, 10 }, { 0.35, 3 }, { 9.0, 29 } };
    for (const auto &[time, number] : seeks) {
        std::optional<bool> finished;
        silent.player.seekToTime(at(time), {}, {}, [&finished](bool done) { finished = done; });
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return finished.has_value(); }));
        EXPECT_TRUE(*finished);
        EXPECT_EQ(shownNumber(*silent.output), number) << time;
    }
    EXPECT_EQ(silent.player.currentTime(), MediaTime(30, 10)); // within its length

    QList<bool> completions;
    silent.player.seekToTime(at(0.5), {}, {}, [&completions](bool done) { completions.append(done); });
    silent.player.seekToTime(at(2.15), at(1), at(1), [&completions](bool done) { completions.append(done); });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return completions.size() == 2 && shownNumber(*silent.output) == 21; }));
    EXPECT_EQ(completions, (QList<bool> { false, true }));
}

TEST(Player, EveryRateStepsExactFramesToTheEndOrTheStartAndStopsThere)
{
    testsupport::TemporaryHome home;
    SilentPlayer silent(numberedItem());
    int ends = 0;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        kPlayerItemDidPlayToEndTimeNotification, silent.player.currentItem().get(), [&ends](const Notification &) { ++ends; });
    struct Run
    {
        double rate;
        double from;
        double end;
    };
    for (const Run &run : { Run { 1, 0.0, 3.0 }, Run { 2, 0.5, 3.0 }, Run { 4, 0.2, 3.0 }, Run { -1, 2.9, 0.0 },
                            Run { -2, 2.0, 0.0 }, Run { -4, 2.95, 0.0 } }) {
        silent.player.seekToTime(at(run.from));
        silent.player.setRate(run.rate);
        const int endsBefore = ends;
        int previous = int(std::floor(run.from * 10 + 1e-9));
        for (int step = 0; step < 40 && silent.player.rate() != 0.0; ++step) {
            silent.advanceFrame();
            if (silent.player.rate() == 0.0)
                break;
            const int number = shownNumber(*silent.output);
            EXPECT_EQ(number, previous + int(run.rate)) << "rate " << run.rate << " step " << step;
            previous = number;
        }
        EXPECT_EQ(silent.player.rate(), 0.0) << run.rate;
        EXPECT_EQ(silent.player.currentTime(), at(run.end)) << run.rate;
        EXPECT_EQ(ends, endsBefore + 1) << run.rate;
    }
}

TEST(Player, AReplacedItemKeepsThePositionAndObserversHearAtTheFrameRate)
{
    testsupport::TemporaryHome home;
    SilentPlayer silent(numberedItem());
    std::optional<bool> finished;
    silent.player.seekToTime(at(1.5), {}, {}, [&finished](bool done) { finished = done; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return finished.has_value(); }));
    const std::shared_ptr<PlayerItem> replacement = numberedItem(QStringLiteral("Other.mp4"));
    silent.player.replaceCurrentItem(replacement);
    EXPECT_EQ(silent.player.currentTime(), at(1.5));
    EXPECT_EQ(replacement->currentTime(), at(1.5));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return shownNumber(*silent.output) == 15; }));

    int periodic = 0;
    int crossed = 0;
    silent.player.addPeriodicTimeObserver(MediaTime(1, 1000), [&periodic](const MediaTime &) { ++periodic; });
    silent.player.addBoundaryTimeObserver({ at(1.75), at(2.45) }, [&crossed] { ++crossed; });
    silent.player.play();
    periodic = 0;
    for (int frame = 0; frame < 10; ++frame)
        silent.advanceFrame();
    EXPECT_EQ(periodic, 10); // once a frame, not every millisecond
    EXPECT_EQ(crossed, 2);
    EXPECT_EQ(silent.player.currentTime(), at(2.5));
    EXPECT_FALSE(silent.player.playsSound()); // silently, on its clock, without an error
}

namespace {

// The smallest rectangle that holds every pixel in which the pictures differ.
QRect differenceOf(const QImage &before, const QImage &after)
{
    QRect difference;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                difference |= QRect(x, y, 1, 1);
    return difference;
}

} // namespace

// While it plays, each picture shown tells where it differs from the one
// shown before; a seek starts again from the whole picture.
TEST(Player, EachPictureShownNamesWhereItDiffersFromTheOneBefore)
{
    testsupport::TemporaryHome home;
    testsupport::MovieClip clip;
    clip.size = { 64, 48 };
    clip.frameCount = 30;
    clip.paint = [](QImage &picture, int index) {
        picture.fill(QColor(128, 128, 128));
        QPainter(&picture).fillRect(QRect(index % 24 * 2, 20, 8, 8), Qt::white);
    };
    SilentPlayer silent(itemOf(clip, QStringLiteral("Square.mp4")));
    std::optional<bool> finished;
    silent.player.seekToTime(at(0.0), {}, {}, [&finished](bool done) { finished = done; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return finished.has_value(); }));
    EXPECT_EQ(silent.output->changedRect(), QRect(0, 0, 64, 48)) << "the first picture is new everywhere";

    QImage before = silent.output->image();
    int shown = 0;
    int partial = 0;
    silent.output->setPictureHandler([&] {
        const QRect changed = silent.output->changedRect();
        const QRect difference = differenceOf(before, silent.output->image());
        EXPECT_TRUE(difference.isEmpty() || changed.contains(difference)) << silent.output->time().seconds() << " s";
        partial += changed.width() * changed.height() < 64 * 48 / 2 ? 1 : 0;
        before = silent.output->image();
        ++shown;
    });
    silent.player.play();
    for (int frame = 0; frame < 15; ++frame)
        silent.advanceFrame();
    EXPECT_GE(shown, 15);
    EXPECT_GE(partial, shown / 2) << "the grey around the square stays as it was";

    silent.output->setPictureHandler({});
    finished.reset();
    silent.player.seekToTime(at(0.5), {}, {}, [&finished](bool done) { finished = done; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return finished.has_value(); }));
    EXPECT_EQ(silent.output->changedRect(), QRect(0, 0, 64, 48)) << "after a seek";
}

// A player whose pictures nobody shows still calls its observers on time
// and reaches its end.
TEST(Player, WithoutAVideoOutputObserversAndTheEndComeOnTime)
{
    testsupport::TemporaryHome home;
    testsupport::ManualClock clock;
    NullAudioOutput silence { QStringLiteral("a test without sound") };
    Player player(numberedItem(), clock, silence);
    QList<double> periodic;
    int crossed = 0;
    int ends = 0;
    player.addPeriodicTimeObserver(at(0.5), [&periodic](const MediaTime &time) { periodic.append(time.seconds()); });
    player.addBoundaryTimeObserver({ at(1.25) }, [&crossed] { ++crossed; });
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        kPlayerItemDidPlayToEndTimeNotification, player.currentItem().get(), [&ends](const Notification &) { ++ends; });
    player.play();
    for (int step = 0; step < 16; ++step)
        clock.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(periodic, (QList<double> { 0.0, 0.5, 1.0, 1.5 }));
    EXPECT_EQ(crossed, 1);
    for (int step = 0; step < 16; ++step)
        clock.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(periodic, (QList<double> { 0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0 }));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.rate(), 0.0);
}

namespace {

// 4 s at 50 frames per second: black, but white at 2 s. Its sound: a blip at
// 0 s, silence, from 1 s a tone, louder from 2 s to 2.1 s.
std::shared_ptr<PlayerItem> flashAndToneItem()
{
    testsupport::MovieClip clip;
    clip.framesPerSecond = 50;
    clip.frameCount = 200;
    clip.paint = [](QImage &picture, int index) { picture.fill(index == 100 ? Qt::white : Qt::black); };
    clip.audio = true;
    clip.sound = [](int, double seconds) {
        const auto sine = [seconds](double pitch) { return float(std::sin(2 * M_PI * pitch * seconds)); };
        if (seconds < 0.02)
            return 0.5f * sine(1000);
        if (seconds < 1.0)
            return 0.0f;
        if (seconds >= 2.0 && seconds < 2.1)
            return 0.8f * sine(880);
        return 0.25f * sine(440);
    };
    std::shared_ptr<PlayerItem> item = itemOf(clip, QStringLiteral("Flash.mp4"));
    AudioMix mix;
    AudioMixInputParameters fadeIn(item->composition().tracksWithKind(MediaKind::Audio).first()->trackId());
    fadeIn.setVolumeRamp(0.0f, 1.0f, { at(1), at(0.5) });
    mix.inputParameters.append(fadeIn);
    item->setAudioMix(mix);
    return item;
}

// The first sample at or after `from` louder than the level.
qsizetype onset(const QList<qint16> &samples, qsizetype from, int level)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < samples.size(); ++i)
        if (std::abs(int(samples.at(i))) > level)
            return i;
    return -1;
}

double secondsBetween(qsizetype first, qsizetype second)
{
    return double(second - first) / SoundRecording::kSampleRate;
}

} // namespace

TEST(Player, TheSoundIsTheClockAndThePicturesKeepWithItOnTheSpeakers)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    testsupport::TemporaryHome home;
    const std::shared_ptr<PlayerItem> item = flashAndToneItem();
    PulseAudioOutput speakers;
    SoundRecording monitor(server.serverAddress(), QStringLiteral("Speakers"));
    ASSERT_TRUE(monitor.isRecording());

    Player player(item, Clock::steady(), speakers);
    std::shared_ptr<PlayerVideoOutput> output = player.videoOutput(QSize(64, 48));
    std::optional<qint64> flashShownAt;
    std::optional<qint64> burstWrittenAt;
    std::optional<double> flashShownAtSteady;
    output->setPictureHandler([&] {
        if (!flashShownAt && qGray(output->image().pixel(32, 24)) > 200) {
            flashShownAt = output->shownAtStreamFrame();
            burstWrittenAt = player.streamFrameOfItemTime(at(2.0));
            flashShownAtSteady = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        }
    });
    player.play();
    EXPECT_TRUE(player.playsSound());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player.currentTime() >= at(3.0); }));
    player.pause();
    const QList<qint16> heard = monitor.stop();
    EXPECT_TRUE(speakers.isAvailable()) << qPrintable(speakers.unavailableReason());

    // The flash is shown when the stream's clock says the burst beside it is
    // heard: within a frame.
    ASSERT_TRUE(flashShownAt && burstWrittenAt);
    EXPECT_LE(std::abs(*flashShownAt - *burstWrittenAt), AudioOutput::kSampleRate / 50)
        << *flashShownAt << " " << *burstWrittenAt;

    // On the speakers: the blip, the tone 1 s later fading in, the burst 1 s after that.
    const qsizetype blip = onset(heard, 0, 4000);
    ASSERT_GE(blip, 0);
    const qsizetype tone = onset(heard, blip + SoundRecording::kSampleRate / 2, 200);
    const qsizetype burst = onset(heard, tone + SoundRecording::kSampleRate / 2, 16000);
    ASSERT_GE(tone, 0);
    ASSERT_GE(burst, 0);
    EXPECT_NEAR(secondsBetween(blip, tone), 1.0, 0.03);
    EXPECT_NEAR(secondsBetween(blip, burst), 2.0, 0.03);
    // And it is heard then on the speakers: the way through the server, the
    // stream's latency, is counted in.
    const std::optional<double> burstHeard = monitor.heardAt(burst);
    ASSERT_TRUE(burstHeard && flashShownAtSteady);
    EXPECT_NEAR(*flashShownAtSteady, *burstHeard, 1.0 / 50);
    const auto peakOver = [&heard](qsizetype from, double seconds) {
        return SoundRecording::peak(heard.mid(from, qsizetype(seconds * SoundRecording::kSampleRate)));
    };
    const int opening = peakOver(tone, 0.05);
    const int halfway = peakOver(tone + SoundRecording::kSampleRate / 4, 0.05);
    const int full = peakOver(tone + SoundRecording::kSampleRate * 6 / 10, 0.1);
    EXPECT_LT(opening, halfway);
    EXPECT_LT(halfway, full);
    EXPECT_NEAR(full, 0.25 * M_SQRT1_2 * 32767, 0.04 * 32767); // one channel spread over two
}

// The sound server restarts as a desktop's does: once it is back, playing
// again is heard again, without a new output.
TEST(Player, PlayingIsHeardAgainOnceTheSoundServerIsBack)
{
    PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    testsupport::TemporaryHome home;
    PulseAudioOutput speakers;
    Player player(flashAndToneItem(), Clock::steady(), speakers);
    const auto playTheToneFor = [&](double seconds) {
        bool landed = false;
        player.seekToTime(at(1.2), {}, {}, [&](bool) { landed = true; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return landed; }));
        player.play();
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return player.currentTime() >= at(1.2 + seconds); }));
        player.pause();
    };
    playTheToneFor(0.2);
    ASSERT_TRUE(speakers.isAvailable()) << qPrintable(speakers.unavailableReason());
    const qint64 playedBefore = speakers.playedFrames();

    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !speakers.isAvailable(); })) << "the server went away";
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] {
            player.play();
            const bool heard = player.playsSound();
            player.pause();
            return heard;
        },
        std::chrono::seconds(20)))
        << qPrintable(speakers.unavailableReason());

    SoundRecording monitor(server.serverAddress(), QStringLiteral("Speakers"));
    ASSERT_TRUE(monitor.isRecording());
    playTheToneFor(0.6);
    const QList<qint16> heard = monitor.stop();
    EXPECT_GT(SoundRecording::peak(heard), 0.1 * 32767) << "the tone is heard";
    EXPECT_GE(speakers.playedFrames(), playedBefore) << "the stream's clock never goes back";
}

// Followers on a leader's PlayerClock: each frame of the leader's playing
// is the same frame in both (also at another rate and after the leader's
// item changes), they stand while it stands, and a seek of the leader moves
// the clock not at all (it never goes back) but tells the followers, who
// go to the leader's new time.
TEST(Player, PlayersOnTheLeadersClockKeepItsTimeFrameForFrameAndFollowItsSeeks)
{
    testsupport::TemporaryHome home;
    SilentPlayer leader(numberedItem());
    PlayerClock clock(leader.player, leader.clock);
    EXPECT_TRUE(clock.followsPlayer());
    Player follower(numberedItem(QStringLiteral("Follower.mp4")), clock, leader.silence);
    std::shared_ptr<PlayerVideoOutput> shown = follower.videoOutput(QSize(64, 48));
    QList<MediaTime> jumps;
    clock.setJumpHandler([&](const MediaTime &time) {
        jumps.append(time);
        follower.seekToTime(time);
        follower.setRate(leader.player.rate());
    });
    const auto inStep = [&](const char *where) {
        const MediaTime time = leader.player.currentTime();
        EXPECT_EQ(follower.currentTime(), time) << where;
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return shown->time() == time; }))
            << where << ": the follower shows " << shownNumber(*shown) << " at " << time.seconds() << " s";
    };

    leader.player.seekToTime(at(0.55));
    leader.player.play();
    for (int frame = 0; frame < 5; ++frame) {
        leader.advanceFrame();
        inStep("playing");
    }
    leader.player.setRate(2.0);
    for (int frame = 0; frame < 3; ++frame) {
        leader.advanceFrame();
        inStep("at rate 2");
    }
    leader.player.seekToTime(at(0.35));
    EXPECT_EQ(jumps.last(), at(0.35));
    EXPECT_EQ(follower.currentTime(), at(0.35));
    leader.player.setRate(1.0);
    for (int frame = 0; frame < 4; ++frame) {
        leader.advanceFrame();
        inStep("after a seek back while playing");
    }
    leader.player.replaceCurrentItem(numberedItem(QStringLiteral("Replacement.mp4")));
    leader.advanceFrame();
    inStep("after the leader's item changed");

    leader.player.pause();
    const double stood = clock.now();
    leader.clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(clock.now(), stood);
    inStep("paused");

    // Without a handler the followers keep on from where they were.
    clock.setJumpHandler({});
    leader.player.play();
    follower.play();
    leader.advanceFrame();
    const MediaTime before = follower.currentTime();
    leader.player.seekToTime(at(0.1));
    EXPECT_EQ(follower.currentTime(), before);
    leader.advanceFrame();
    EXPECT_EQ(follower.currentTime(), before + at(0.1));
}

// Work asked of a followers' clock: what falls due within moments of the
// earliest runs with it on one timer of the ticking clock; later work gets
// the timer next, earlier work brings it forward, work whose context went
// does not run, and work that ends the clock ends the work due with it.
TEST(PlayerClock, WorkDueTogetherSharesOneTimerOfTheTickingClock)
{
    testsupport::ManualClock ticks;
    NullAudioOutput silence { QStringLiteral("a test without sound") };
    Player leader({}, ticks, silence);
    auto clock = std::make_unique<PlayerClock>(leader, ticks);
    QStringList ran;
    QObject context;
    const auto ask = [&](int milliseconds, const QString &name, QObject *on) {
        clock->after(std::chrono::milliseconds(milliseconds), on, [&ran, name] { ran.append(name); });
    };
    ask(33, QStringLiteral("first"), &context);
    ask(34, QStringLiteral("with the first"), &context);
    ask(50, QStringLiteral("later"), &context);
    EXPECT_EQ(ticks.repeatCount(), 1);
    ticks.advance(std::chrono::milliseconds(32));
    EXPECT_TRUE(ran.isEmpty());
    ticks.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(ran, QStringList({ "first", "with the first" }));
    EXPECT_EQ(ticks.repeatCount(), 1);

    ask(5, QStringLiteral("brought forward"), &context);
    {
        QObject gone;
        ask(10, QStringLiteral("gone"), &gone);
    }
    ticks.advance(std::chrono::milliseconds(5));
    EXPECT_EQ(ran.last(), QStringLiteral("brought forward"));
    ticks.advance(std::chrono::milliseconds(12));
    EXPECT_EQ(ran, QStringList({ "first", "with the first", "brought forward", "later" }));

    clock->after(std::chrono::milliseconds(10), &context, [&] {
        ran.append(QStringLiteral("ends the clock"));
        clock.reset();
    });
    ask(10, QStringLiteral("after the end"), &context);
    ticks.advance(std::chrono::milliseconds(20));
    EXPECT_EQ(ran.last(), QStringLiteral("ends the clock"));
    EXPECT_EQ(ticks.repeatCount(), 0);
}
