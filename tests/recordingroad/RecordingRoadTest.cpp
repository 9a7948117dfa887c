// The recording road through both programs, as a user takes it: the area
// recording hot key puts up the assistant, Return gives the area overlay, a
// drag and the dimension panel's Record button start the count-down and the
// recording, the stop hot key ends it, and the movie is a document of the
// library. The next day it is still there and the hot keys still work. A
// display of two chosen from the tray's record button and stopped from the
// tray's menu; a helper killed while it records, whose movie lands in the
// library at its next start; a recording that fills the library's disk.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/SmallVolume.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/SoundRecording.h"
#include "testsupport/TestPattern.h"
#include "testsupport/TonePlayer.h"
#include "testsupport/XKeysyms.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MediaTime.h"
#include "platform/av/MovieProbe.h"
#include "platform/av/MovieReader.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace mainroad;
using namespace std::chrono_literals;

const QString kAssistantShows = QStringLiteral("the recording assistant shows");
const QString kRecordingBegan = QStringLiteral("a recording began");
const QString kRecordingEnded = QStringLiteral("a recording ended:");
const QRect kTestWindow(380, 280, 680, 400);
const QRect kArea(400, 300, 640, 360);
const QString kVirtualSink = QStringLiteral("SonvexAudio");
const QString kSpeakers = QStringLiteral("Speakers");
// The computer's own sound: the sound server's sine stream.
const QString kToneDriver = QStringLiteral("module-sine.c");
constexpr double kMicrophoneFrequency = 880;
constexpr double kComputerFrequency = 440;
constexpr double kBurstFrequency = 1000;
constexpr qint64 kSecond = 1'000'000'000;
const QRect kRightDisplay(960, 0, 960, 1080);
const QString kStopRecordingItem = QStringLiteral("Stop Recording");

bool isNear(QRgb pixel, QRgb colour)
{
    constexpr int kTolerance = 40;
    return std::abs(qRed(pixel) - qRed(colour)) <= kTolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= kTolerance
        && std::abs(qBlue(pixel) - qBlue(colour)) <= kTolerance;
}

void expectEveryStretchDecodes(platform::MovieProbe &movie);

// The recordings' pictures and sound: a window of known colour, a microphone
// that is an 880 Hz tone, speakers that are a null sink.
class RecordingRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(sound.isRunning());
        // The programs the session starts find this sound server.
        sound.usePulseServer();
        session = std::make_unique<MainRoadSession>(settings());
        ASSERT_TRUE(session->isReady());
        session->setScreenshotFolder(QStringLiteral("tests/recordingroad"));
        // The overlays are translucent: what the screen shows of them is the compositor's.
        ASSERT_TRUE(session->windows().startCompositor());
        pattern = std::make_unique<programtest::Program>(
            QStringLiteral("pixmosa_test_pattern_window"), session->desktop().environment(),
            QStringList { QString::number(kTestWindow.x()), QString::number(kTestWindow.y()), QString::number(kTestWindow.width()),
                          QString::number(kTestWindow.height()) });
        // A loaded machine may take many seconds to start a program.
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] {
                const xcb_window_t window = session->windows().viewableWindowTitled("Test pattern");
                return window != 0 && session->windows().rootRect(window) == kTestWindow;
            },
            30s))
            << patternPlace() << qPrintable(pattern->output());
        session->setRestlessPart(kTestWindow);
        // A burst at each whole second of the steady clock, as the window flashes.
        bursts = std::make_unique<TonePlayer>(sound.serverAddress(), QString(), kBurstFrequency);
        ASSERT_TRUE(bursts->isPlaying());
        const qint64 now = TonePlayer::steadyNanoseconds();
        bursts->scheduleRepeatingBurst(now - now % kSecond + kSecond, kSecond / 20, kSecond);
    }

    // Where the test window is, for a failure that finds it elsewhere or not at all.
    std::string patternPlace()
    {
        const xcb_window_t window = session->windows().viewableWindowTitled("Test pattern");
        if (window == 0) {
            QProcess &program = pattern->process();
            if (program.state() == QProcess::NotRunning)
                return "no viewable test window, its program ended with " + std::to_string(program.exitCode()) + "; ";
            QFile waitingIn(QStringLiteral("/proc/%1/wchan").arg(program.processId()));
            waitingIn.open(QIODevice::ReadOnly);
            return "no viewable test window, its program waits in " + waitingIn.readAll().toStdString() + "; ";
        }
        const QRect place = session->windows().rootRect(window);
        return QStringLiteral("the test window at %1,%2 %3x%4; ").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).toStdString();
    }

    // The test window in front of the programs' windows, as the user left it.
    void raiseTheTestWindow()
    {
        session->windows().raise(session->windows().viewableWindowTitled("Test pattern"));
        const QRect inside(kTestWindow.topLeft() + QPoint(kTestWindow.width() / 4, kTestWindow.height() / 4), QSize(1, 1));
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            const QImage shown = session->windows().screen(inside);
            return !shown.isNull() && isNear(shown.pixel(0, 0), testpattern::kQuadrants[0]);
        })) << "the test window shows";
    }

    // The settings both programs start with: the factory's, with the
    // microphone and the computer's sound switched on in the assistant.
    virtual QVariantMap settings() const { return recordingSettings(); }
    static QVariantMap recordingSettings()
    {
        const QVariantMap assistant { { QStringLiteral("RecordAudio"), qint64(1) }, { QStringLiteral("RecordSystemAudio"), qint64(1) } };
        return { { QStringLiteral("KelvanoRecordingAssistantValues"), assistant } };
    }

    QString output() { return session->mainOutput(); }
    qsizetype timesLogged(const QString &text) { return output().count(text); }

    // The hot key pressed until the helper acts on it: the assistant shows.
    void putUpAssistant(const HotKey &hotKey)
    {
        // As a user does, once the program's window is up.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !session->mainWindowRect().isEmpty(); }));
        testsupport::processEventsUntil([&] { return session->windows().focusWindow() == session->windows().viewableWindowTitled("Pixmosa"); },
                                        5s);
        const qsizetype before = timesLogged(kAssistantShows);
        ASSERT_TRUE(session->waitUntilHeld(hotKey)) << qPrintable(output());
        ASSERT_TRUE(session->pressUntil(
            hotKey, [&] { return timesLogged(kAssistantShows) > before; }, 4s))
            << qPrintable(output());
        // It takes the keyboard from the program's window.
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            const xcb_window_t focus = session->windows().focusWindow();
            return focus != 0 && focus != session->windows().root() && focus != session->windows().viewableWindowTitled("Pixmosa")
                && focus != session->windows().viewableWindowTitled("Test pattern");
        })) << session->windows().describeInput().constData();
    }
    QRect assistantRect() { return session->windows().rootRect(session->windows().focusWindow()); }

    // Return in the assistant: the overlay covers the screen and has the
    // keyboard; with several displays each has an overlay of its own.
    void chooseWhatToRecord(const QRect &display = {})
    {
        const auto chosen = [&] {
            return display.isEmpty() ? session->overlayTakesKeys() : session->windows().windowCovering(display) != 0;
        };
        const xcb_window_t assistant = session->windows().focusWindow();
        session->windows().pressKey(kXkReturn);
        // A loaded machine now and then loses the key typed as the assistant
        // takes the focus: typed again while the assistant still has it.
        for (int again = 0; again < 2 && !testsupport::processEventsUntil(chosen, 5s); ++again) {
            if (session->windows().focusWindow() == assistant)
                session->windows().pressKey(kXkReturn);
        }
        // The window manager may give the focus back to the window under the
        // overlay as the assistant goes; the overlay's grab still brings it
        // every key.
        const auto coveredAndGrabbed = [&] {
            return display.isEmpty() && session->windows().screenCoveringWindow() != 0 && session->windows().keyboardGrabbed();
        };
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return chosen() || coveredAndGrabbed(); }))
            << session->windows().describeInput().constData() << qPrintable(output());
    }

    // The Record button at the right end of the dimension panel, the small
    // window 10 points under the chosen area, clicked.
    void clickTheDimensionPanelsRecordButton()
    {
        const QPoint underTheArea(kArea.center().x(), kArea.bottom() + 16);
        QRect panel;
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            const xcb_window_t window = session->windows().uppermostAt(underTheArea);
            panel = window ? session->windows().rootRect(window) : QRect();
            return !panel.isEmpty() && panel.height() < 100 && panel.top() > kArea.bottom();
        })) << "the dimension panel shows";
        session->windows().click(QPoint(panel.right() - 20, panel.center().y()));
    }

    // The area hot key, Return for the overlay, the area dragged out (or the
    // one remembered from the last recording) and Return: the count-down runs
    // and the recording begins.
    enum class Area { Drawn,
                      Remembered };
    void startAnAreaRecording(const QString &step, Area area = Area::Drawn)
    {
        session->windows().movePointer(QPoint(960, 540));
        ASSERT_NO_FATAL_FAILURE(putUpAssistant(kAreaRecordingHotKey));
        ASSERT_NO_FATAL_FAILURE(chooseWhatToRecord());
        if (area == Area::Drawn)
            session->drag(kArea.topLeft(), kArea.topLeft() + QPoint(kArea.width(), kArea.height()));
        session->saveScreenshot(step + QStringLiteral("-area"));
        session->windows().pressKey(kXkReturn);
        ASSERT_NO_FATAL_FAILURE(waitForTheRecording());
    }

    // The longest movie the recording in progress has written so far.
    double secondsOnDisk() const
    {
        double longest = 0;
        QDirIterator movies(session->recordingTemporaryFolder(), { QStringLiteral("*.mov") }, QDir::Files, QDirIterator::Subdirectories);
        while (movies.hasNext())
            if (const auto probe = platform::MovieProbe::open(movies.next()); probe && probe->hasVideo())
                longest = std::max(longest, probe->duration().seconds());
        return longest;
    }

    // The count-down has run and the recording has begun: the tray's menu offers its stop.
    void waitForTheRecording()
    {
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return output().contains(kRecordingBegan); }, 30s))
            << qPrintable(output());
        sinceBegin.start();
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return session->desktop().statusMenuItems().contains(kStopRecordingItem); }))
            << qPrintable(session->desktop().statusMenuItems().join(u','));
    }
    // Once it has ended, the tray's menu no longer offers the stop.
    void expectNoStopInTheTraysMenu()
    {
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session->desktop().statusMenuItems().contains(kStopRecordingItem); }))
            << qPrintable(session->desktop().statusMenuItems().join(u','));
    }

    // The new movie document: its row, its bundle among the library's videos
    // with the movie and its description, nothing left in the temporary
    // folder; the movie's probe.
    // A recording cut off by a killed helper has no description.
    enum class Ending { Stopped,
                        Interrupted };
    platform::Result<platform::MovieProbe> newMovie(qsizetype documents, Ending ending = Ending::Stopped)
    {
        EXPECT_TRUE(session->waitForDocuments(documents, 30s)) << qPrintable(output());
        const QStringList bundles = QDir(session->videosFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
        EXPECT_EQ(bundles.size(), documents) << qPrintable(bundles.join(u' ')) << '\n'
                                             << qPrintable(output());
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] { return QDir(session->recordingTemporaryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }))
            << "nothing is left in the temporary folder";
        if (bundles.isEmpty())
            return platform::Error::make(QStringLiteral("RecordingRoad"), 1, QStringLiteral("no recording among the library's videos"));
        const QString bundle = session->videosFolder() + QLatin1Char('/') + bundles.first();
        EXPECT_EQ(QFileInfo::exists(bundle + QStringLiteral("/Original/MetaData.plist")), ending == Ending::Stopped) << qPrintable(bundle);
        if (ending == Ending::Stopped) {
            EXPECT_FALSE(output().contains(QStringLiteral("the link to the helper died"))) << "the helper lives on after the recording";
        }
        moviePath = bundle + QStringLiteral("/Original/") + QFileInfo(bundle).completeBaseName() + QStringLiteral(".mov");
        return platform::MovieProbe::open(moviePath);
    }

    // While a recording runs: the virtual device's sink is the default
    // output, the computer's sound plays into it, and the speakers still
    // play that sound on.
    void expectTheComputersSoundRecordedAndHeard()
    {
        EXPECT_TRUE(sound.sinks().contains(kVirtualSink)) << qPrintable(sound.sinks().join(u' '));
        EXPECT_EQ(sound.defaultSink(), kVirtualSink);
        EXPECT_EQ(sound.sinksOfStreamsFrom(kToneDriver), QStringList { kVirtualSink });
        SoundRecording speakers(sound.serverAddress(), kSpeakers);
        ASSERT_TRUE(speakers.isRecording());
        QElapsedTimer listening;
        listening.start();
        testsupport::processEventsUntil([&] { return listening.elapsed() >= 1000; }, 5s);
        const QList<qint16> heard = speakers.stop();
        std::vector<float> samples;
        for (const qint16 sample : heard)
            samples.push_back(float(sample) / 32768.0f);
        EXPECT_NEAR(testsupport::loudestFrequency(samples, 1, 0, SoundRecording::kSampleRate), kComputerFrequency, 10)
            << "the speakers play the computer's sound on";
    }
    // Once the recording is over: the speakers are the default output again
    // and the virtual device's sink is gone.
    void expectTheSpeakersBack(std::chrono::milliseconds within)
    {
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] { return sound.defaultSink() == kSpeakers && !sound.sinks().contains(kVirtualSink); }, within))
            << qPrintable(sound.defaultSink().value_or(QString())) << " of " << qPrintable(sound.sinks().join(u' '));
        EXPECT_EQ(sound.sinksOfStreamsFrom(kToneDriver), QStringList { kSpeakers });
    }

    // An area recording whose helper is killed `after` seconds in, once
    // `onDisk` seconds are on disk (a loaded machine encodes behind the
    // clock): the main application starts its helper again, which hands the
    // movie over; every stretch of it decodes.
    platform::Result<platform::MovieProbe> recordingOfAHelperKilledAfter(const QString &step, double after, double onDisk)
    {
        session->beginStep(step + QStringLiteral("-start"));
        if (!session->startMain())
            return failure(QStringLiteral("the main application did not start: ") + output());
        raiseTheTestWindow();
        startAnAreaRecording(step);
        if (HasFatalFailure())
            return failure(QStringLiteral("the recording did not start"));
        testsupport::processEventsUntil([&] { return sinceBegin.elapsed() >= qint64(after * 1000); }, 10s);
        if (!testsupport::processEventsUntil([&] { return secondsOnDisk() >= onDisk; }, 30s))
            return failure(QStringLiteral("%1 s of the recording are never on disk: ").arg(onDisk) + output());
        EXPECT_EQ(sound.defaultSink(), kVirtualSink) << "the computer's sound is recorded";

        session->beginStep(step + QStringLiteral("-kill"));
        if (!session->killHelper())
            return failure(QStringLiteral("the helper could not be killed"));
        // The default-output guard outlives its helper.
        expectTheSpeakersBack(2s);
        platform::Result<platform::MovieProbe> movie = newMovie(1, Ending::Interrupted);
        if (movie) {
            EXPECT_EQ(movie->pixelSize(), kArea.size());
            expectEveryStretchDecodes(movie.value());
        }
        session->saveScreenshot(step + QStringLiteral("-recovered"));
        return movie;
    }
    static platform::Error failure(const QString &what) { return platform::Error::make(QStringLiteral("RecordingRoad"), 2, what); }

    PrivateSoundServer sound { { QStringLiteral("module-null-sink sink_name=Speakers"),
                                 QStringLiteral("module-sine-source source_name=Microphone rate=48000 frequency=880 "
                                                "source_properties=device.description=Microphone"),
                                 QStringLiteral("module-sine frequency=440") } };
    std::unique_ptr<MainRoadSession> session;
    std::unique_ptr<programtest::Program> pattern;
    std::unique_ptr<TonePlayer> bursts;
    QElapsedTimer sinceBegin;
    // The movie of the newest document.
    QString moviePath;
};

// Every second of the movie has a picture that decodes.
void expectEveryStretchDecodes(platform::MovieProbe &movie)
{
    for (double at = 0; at < movie.duration().seconds(); at += 0.5) {
        SCOPED_TRACE(at);
        const platform::Result<QImage> frame = movie.frameAt(platform::MediaTime::fromSeconds(at), QSize(160, 90));
        EXPECT_TRUE(frame && !frame->isNull());
    }
}

// The first video stream's codec and whether it has B-frames, as ffprobe tells: "h264,0".
QString videoCodecByFfprobe(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name,has_b_frames"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path });
    ffprobe.waitForFinished(30000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
}

// Each stream's start and duration, as ffprobe tells.
QString tracksByFfprobe(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"), QStringLiteral("stream=codec_type,start_time,duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path });
    ffprobe.waitForFinished(30000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
}

// A frame of the movie and what it shows of the test pattern.
struct PatternFrame
{
    double at = 0;
    testpattern::Reading reading;
};

QList<PatternFrame> patternFrames(platform::MovieReader &reader)
{
    QList<PatternFrame> frames;
    auto sequence = reader.framesFrom(platform::MediaTime());
    if (!sequence)
        return frames;
    for (auto frame = (*sequence)->next(); frame && !frame->isNull(); frame = (*sequence)->next())
        frames.append({ frame->start().seconds(), testpattern::read(frame->image(), kTestWindow.size(), kArea.topLeft() - kTestWindow.topLeft()) });
    return frames;
}

// Every frame shows the window's quadrants and a redraw's number; from one
// frame to the next the number moves on by no more than the window redraws
// in one and a half of the movie's frame intervals.
void expectThePatternsPictures(const QList<PatternFrame> &frames, double frameRate)
{
    ASSERT_GT(frameRate, 0);
    // The window redraws every 16 ms; a redraw more for where a frame falls.
    const quint32 longestStep = quint32(1.5 / frameRate / 0.016) + 1;
    std::optional<quint32> previous;
    for (const PatternFrame &frame : frames) {
        SCOPED_TRACE(frame.at);
        for (size_t quadrant = 0; quadrant < testpattern::kQuadrants.size(); ++quadrant)
            EXPECT_TRUE(isNear(frame.reading.quadrants[quadrant], testpattern::kQuadrants[quadrant]))
                << quadrant << ": " << std::hex << frame.reading.quadrants[quadrant];
        ASSERT_TRUE(frame.reading.number.has_value()) << "the redraw's number reads";
        const quint32 number = *frame.reading.number;
        EXPECT_TRUE(isNear(frame.reading.band, testpattern::kBandColours[number % testpattern::kBandColours.size()]))
            << "one redraw whole, not two torn: " << std::hex << frame.reading.band;
        if (previous) {
            EXPECT_GE(number, *previous);
            EXPECT_LE(number - *previous, longestStep) << "no frame lost after redraw " << *previous;
        }
        previous = number;
    }
}

// Each flash of the window lies within 60 ms of the burst played with it:
// between the last frame without it and the first with it, give or take that.
void expectEachFlashWithItsBurst(const QList<PatternFrame> &frames, const std::vector<double> &bursts)
{
    int flashes = 0;
    for (qsizetype i = 1; i < frames.size(); ++i) {
        if (!frames[i].reading.flash || frames[i - 1].reading.flash)
            continue;
        ++flashes;
        const double before = frames[i - 1].at;
        const double first = frames[i].at;
        const bool heard = std::any_of(bursts.cbegin(), bursts.cend(), [&](double burst) { return burst >= before - 0.06 && burst <= first + 0.06; });
        EXPECT_TRUE(heard) << "the flash between " << before << " and " << first << " s has no burst with it";
    }
    EXPECT_GE(flashes, 3) << "a flash a second";
}

// The movie of the area over the test pattern: a video track and the
// microphone's and the computer's sound in that order, H.264 without
// B-frames and AAC; the window's pictures without a frame lost; the
// microphone's tone, the computer's tone with its bursts, and each burst
// with its flash.
void expectThePatternRecorded(const QString &path)
{
    auto opened = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(opened) << opened.error().localizedDescription().toStdString();
    platform::MovieReader &reader = **opened;
    const platform::MovieInfo &info = reader.info();
    QList<platform::MediaKind> kinds;
    for (const platform::MediaTrack &track : info.tracks)
        kinds.append(track.kind);
    EXPECT_EQ(kinds, (QList { platform::MediaKind::Video, platform::MediaKind::Audio, platform::MediaKind::Audio }));
    EXPECT_EQ(info.audioCodecs, (QStringList { QStringLiteral("AAC"), QStringLiteral("AAC") }));
    EXPECT_EQ(videoCodecByFfprobe(path), QStringLiteral("h264,0"));
    const QList<PatternFrame> frames = patternFrames(reader);
    EXPECT_GE(frames.size(), qsizetype(info.frameRate * 4));
    expectThePatternsPictures(frames, info.frameRate);

    const QList<platform::MediaTrack> sounds = info.audioTracks();
    ASSERT_EQ(sounds.size(), 2);
    const auto microphone = reader.audioSamples(0, platform::MediaTime(), platform::MediaTime());
    const auto computer = reader.audioSamples(1, platform::MediaTime(), platform::MediaTime());
    ASSERT_TRUE(microphone && computer);
    EXPECT_NEAR(testsupport::loudestFrequency(*microphone, sounds[0].channelCount, 0, sounds[0].sampleRate), kMicrophoneFrequency, 10);
    EXPECT_NEAR(testsupport::loudestFrequency(*computer, sounds[1].channelCount, 0, sounds[1].sampleRate), kComputerFrequency, 10);
    const std::vector<double> bursts
        = testsupport::toneOnsets(*computer, sounds[1].channelCount, 0, sounds[1].sampleRate, kBurstFrequency);
    EXPECT_GE(bursts.size(), 3u) << "a burst a second";
    expectEachFlashWithItsBurst(frames, bursts);
}

// The recorded area as a window shows it, scaled: its top rows are the upper
// quadrants' colours across its whole width, wider there than any thumbnail;
// read at the recording's own size. Nothing while it does not show.
std::optional<testpattern::Reading> recordingShownIn(const QImage &shot)
{
    const auto upper = [](QRgb pixel) { return isNear(pixel, testpattern::kQuadrants[0]) || isNear(pixel, testpattern::kQuadrants[1]); };
    QRect top;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0, run = 0; x < shot.width(); ++x) {
            run = upper(shot.pixel(x, y)) ? run + 1 : 0;
            if (run > top.width() + 2)
                top = QRect(x - run + 1, y, run, 1);
        }
    }
    if (top.width() < kArea.width() / 4)
        return std::nullopt;
    const QRect shown(top.topLeft(), QSize(top.width(), qRound(top.width() * qreal(kArea.height()) / kArea.width())));
    const QImage picture = shot.copy(shown).scaled(kArea.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return testpattern::read(picture, kTestWindow.size(), kArea.topLeft() - kTestWindow.topLeft());
}

// The redraw number of the movie's first frame.
std::optional<quint32> firstRedrawOf(const QString &path)
{
    auto opened = platform::MediaEngine::shared().openMovie(path);
    if (!opened)
        return std::nullopt;
    const QList<PatternFrame> frames = patternFrames(**opened);
    return frames.isEmpty() ? std::nullopt : frames.first().reading.number;
}

} // namespace

TEST_F(RecordingRoad, AnAreaRecordedFromTheHotKeysIsInTheLibraryAndStillThereTheNextDay)
{
    session->beginStep(QStringLiteral("r-start"));
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(raiseTheTestWindow());
    session->windows().movePointer(QPoint(960, 540));

    session->beginStep(QStringLiteral("r-assistant"));
    ASSERT_NO_FATAL_FAILURE(putUpAssistant(kAreaRecordingHotKey));
    EXPECT_LE((assistantRect().center() - QPoint(960, 540)).manhattanLength(), 4) << "centred on the display";
    session->saveScreenshot(QStringLiteral("r-assistant"));

    session->beginStep(QStringLiteral("r-area"));
    ASSERT_NO_FATAL_FAILURE(chooseWhatToRecord());
    // The advice follows the pointer's coordinates.
    session->windows().movePointer(QPoint(900, 500));
    session->saveScreenshot(QStringLiteral("r-overlay"));
    session->drag(kArea.topLeft(), kArea.topLeft() + QPoint(kArea.width(), kArea.height()));
    session->saveScreenshot(QStringLiteral("r-area"));
    ASSERT_NO_FATAL_FAILURE(clickTheDimensionPanelsRecordButton());

    session->beginStep(QStringLiteral("r-recording"));
    ASSERT_NO_FATAL_FAILURE(waitForTheRecording());
    EXPECT_FALSE(session->overlayShows()) << "the overlay gives way to the recording";
    session->saveScreenshot(QStringLiteral("r-recording"));
    // Once the speakers play on what a second of the recording brought.
    testsupport::processEventsUntil([&] { return sinceBegin.elapsed() >= 2000; }, 10s);
    expectTheComputersSoundRecordedAndHeard();
    testsupport::processEventsUntil([&] { return sinceBegin.elapsed() >= 5000; }, 10s);

    session->beginStep(QStringLiteral("r-stop"));
    // A busy machine takes longer over the steps before and over the stop:
    // the movie lasts from the begin to the stop as the test saw them.
    const double stopPressedAfter = double(sinceBegin.elapsed()) / 1000;
    ASSERT_TRUE(session->pressUntil(
        kStopRecordingHotKey, [&] { return output().contains(kRecordingEnded); }, 3s))
        << qPrintable(output());
    const double endSeenAfter = double(sinceBegin.elapsed()) / 1000;
    platform::Result<platform::MovieProbe> movie = newMovie(1);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    expectNoStopInTheTraysMenu();
    EXPECT_EQ(movie->pixelSize(), kArea.size());
    EXPECT_GE(movie->duration().seconds(), stopPressedAfter - 1.5) << qPrintable(tracksByFfprobe(moviePath));
    EXPECT_LE(movie->duration().seconds(), endSeenAfter + 1.5) << qPrintable(tracksByFfprobe(moviePath));
    EXPECT_TRUE(movie->hasAudio()) << "the microphone is recorded";
    session->saveScreenshot(QStringLiteral("r-library"));
    expectTheSpeakersBack(3s);
    expectThePatternRecorded(moviePath);

    // Opened from the library, the video editor shows the movie's first frame.
    session->beginStep(QStringLiteral("r-editor"));
    const std::optional<quint32> first = firstRedrawOf(moviePath);
    ASSERT_TRUE(first.has_value());
    // The main window in front of the test window, as the user brings it.
    session->windows().raise(session->windows().viewableWindowTitled("Pixmosa"));
    QPoint thumbnail;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !(thumbnail = session->selectedThumbnail()).isNull(); }))
        << "the movie shows in the browser, selected";
    session->windows().doubleClick(thumbnail);
    std::optional<testpattern::Reading> shown;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        shown = recordingShownIn(session->mainWindowPicture());
        return shown && shown->number == first;
    })) << "redraw "
        << *first << " first; shown: " << (shown && shown->number ? qint64(*shown->number) : -1);
    session->saveScreenshot(QStringLiteral("r-editor"));

    session->beginStep(QStringLiteral("r-next-day"));
    ASSERT_TRUE(session->quitMain()) << qPrintable(output());
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }, 20s));
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(raiseTheTestWindow());
    EXPECT_EQ(session->documentRows().size(), 1) << "the recording is still in the library";
    ASSERT_NO_FATAL_FAILURE(startAnAreaRecording(QStringLiteral("r-next-day"), Area::Remembered));
    testsupport::processEventsUntil([&] { return sinceBegin.elapsed() >= 2000; }, 10s);
    ASSERT_TRUE(session->pressUntil(
        kStopRecordingHotKey, [&] { return output().contains(kRecordingEnded); }, 3s))
        << qPrintable(output());
    movie = newMovie(2);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    EXPECT_EQ(movie->pixelSize(), kArea.size()) << "the area of the day before";
}

TEST_F(RecordingRoad, OfTwoDisplaysTheOneChosenIsRecordedUntilTheTraysStop)
{
    ASSERT_NE(session->windows().setMonitor("left", { 0, 0, 960, 1080 }, true, true), 0u);
    ASSERT_NE(session->windows().setMonitor("right", { 960, 0, 960, 1080 }, false, false), 0u);
    session->beginStep(QStringLiteral("d-start"));
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(raiseTheTestWindow());
    session->windows().movePointer(QPoint(1440, 540));

    session->beginStep(QStringLiteral("d-assistant"));
    ASSERT_NO_FATAL_FAILURE(putUpAssistant(kFullScreenRecordingHotKey));
    EXPECT_LE((assistantRect().center() - QPoint(1440, 540)).manhattanLength(), 4) << "centred on the display under the pointer";
    session->saveScreenshot(QStringLiteral("d-assistant"));
    ASSERT_NO_FATAL_FAILURE(chooseWhatToRecord(kRightDisplay));

    session->beginStep(QStringLiteral("d-choose"));
    session->windows().click(QPoint(1440, 700));
    // The record button at half the width and a quarter of the height of the display.
    const QPoint button(1440, 270);
    session->saveScreenshot(QStringLiteral("d-record-button"));
    session->windows().click(button);
    ASSERT_NO_FATAL_FAILURE(waitForTheRecording());
    testsupport::processEventsUntil([&] { return sinceBegin.elapsed() >= 3000; }, 10s);

    session->beginStep(QStringLiteral("d-stop"));
    ASSERT_TRUE(session->desktop().chooseStatusMenuItem(kStopRecordingItem));
    platform::Result<platform::MovieProbe> movie = newMovie(1);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    expectNoStopInTheTraysMenu();
    EXPECT_EQ(movie->pixelSize(), QSize(960, 1080));
    EXPECT_NEAR(movie->duration().seconds(), 3.0, 1.5);
}

// Whether or not the main application comes up after a capture: with it, the
// helper hands the movie over; without, the helper keeps it itself while the
// main application is still linking.
class RecordingRoadAfterAKill : public RecordingRoad, public ::testing::WithParamInterface<qint64>
{
protected:
    QVariantMap settings() const override
    {
        QVariantMap settings = recordingSettings();
        settings.insert(QStringLiteral("ShowKelvanoAfterCapture"), GetParam());
        return settings;
    }
};

INSTANTIATE_TEST_SUITE_P(ShowAfterCapture, RecordingRoadAfterAKill, ::testing::Values(qint64(1), qint64(0)));

TEST_P(RecordingRoadAfterAKill, ARecordingOfAKilledHelperLandsInTheLibraryAtItsNextStart)
{
    platform::Result<platform::MovieProbe> movie = recordingOfAHelperKilledAfter(QStringLiteral("k"), 3.0, 2.0);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    EXPECT_GE(movie->duration().seconds(), 2.0);
}

// Killed early, before two seconds are recorded: the first fragments are
// on disk a second after the first picture, and what they hold is kept.
TEST_F(RecordingRoad, AHelperKilledInTheRecordingsSecondSecondLeavesWhatWasRecorded)
{
    platform::Result<platform::MovieProbe> movie = recordingOfAHelperKilledAfter(QStringLiteral("e"), 1.5, 0.5);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    EXPECT_GE(movie->duration().seconds(), 0.5);
}

// The library on a disk of its own that a recording fills: 160 MiB, so that
// a recording may start, filled to 40 MiB free while it records, below what
// a recording may go on with.
class RecordingRoadOnASmallDisk : public RecordingRoad
{
protected:
    static constexpr qint64 kMiB = 1024 * 1024;

    static QString libraryVolumePath()
    {
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Pixmosa");
    }
    // Writes a file onto the volume until only `free` bytes are left.
    static bool fillUntilFree(const QString &volume, qint64 free)
    {
        QFile filler(volume + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(int(kMiB), 'x');
        while (QStorageInfo(volume).bytesAvailable() > free + kMiB) {
            if (filler.write(block) != block.size() || !filler.flush())
                return false;
        }
        return true;
    }

    std::unique_ptr<testsupport::SmallVolume> volume;
};

TEST_F(RecordingRoadOnASmallDisk, ARecordingThatFillsTheDiskEndsWithTheAlertAndItsMovieInTheLibrary)
{
    volume = std::make_unique<testsupport::SmallVolume>(160 * kMiB, libraryVolumePath());
    if (volume->path().isEmpty())
        GTEST_SKIP() << qPrintable(volume->unavailableReason());
    session->beginStep(QStringLiteral("f-start"));
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(raiseTheTestWindow());
    ASSERT_NO_FATAL_FAILURE(startAnAreaRecording(QStringLiteral("f")));
    const xcb_window_t mainWindow = session->windows().viewableWindowTitled("Pixmosa");

    session->beginStep(QStringLiteral("f-fill"));
    testsupport::processEventsUntil([&] { return sinceBegin.elapsed() >= 2000; }, 10s);
    ASSERT_TRUE(fillUntilFree(volume->path(), 40 * kMiB));
    // The disk guard stops the recording at its next look at the disk, which
    // two busy processors under the sanitizers may take well past its interval.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return output().contains(kRecordingEnded); }, 40s)) << qPrintable(output());
    platform::Result<platform::MovieProbe> movie = newMovie(1);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    EXPECT_EQ(movie->pixelSize(), kArea.size());
    EXPECT_GE(movie->duration().seconds(), 1.0);
    expectEveryStretchDecodes(movie.value());
    expectTheSpeakersBack(3s);

    // The alert that tells why is still up, above the main window that came
    // up with the movie, and has the keyboard until the user closes it.
    session->beginStep(QStringLiteral("f-alert"));
    xcb_window_t alert = 0;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        alert = session->windows().focusWindow();
        return alert != 0 && alert != session->windows().root() && alert != mainWindow
            && alert != session->windows().viewableWindowTitled("Test pattern") && session->windows().isViewable(alert);
    })) << session->windows().describeInput().constData();
    const QRect alertRect = session->windows().rootRect(alert);
    EXPECT_TRUE(session->windows().isUppermostAt(alert, alertRect.center())) << "above every window";
    session->saveScreenshot(QStringLiteral("f-alert"));
    session->windows().pressKey(kXkReturn);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session->windows().isViewable(alert); })) << "closed by its button";
}
