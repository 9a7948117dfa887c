// The recording road through both programs, as a user takes it: the area
// recording hot key puts up the assistant, Return gives the area overlay, a
// drag and Return start the count-down and the recording, the stop hot key
// ends it, and the movie is a document of the library. The next day it is
// still there and the hot keys still work. A display of two chosen from the
// tray's record button and stopped from the tray's menu; a helper killed
// while it records, whose movie lands in the library at its next start.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/XKeysyms.h"

#include "platform/av/MediaTime.h"
#include "platform/av/MovieProbe.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace mainroad;
using namespace std::chrono_literals;

const QString kAssistantShows = QStringLiteral("the recording assistant shows");
const QString kRecordingBegan = QStringLiteral("a recording began");
const QString kRecordingEnded = QStringLiteral("a recording ended:");
const QRect kTestWindow(300, 200, 1200, 700);
const QRect kArea(400, 300, 640, 360);
const QRect kRightDisplay(960, 0, 960, 1080);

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
        TestDesktop::WindowSpec window;
        window.rect = kTestWindow;
        window.colour = 0xff2060d0;
        window.title = "Recorded program";
        session->windows().createWindow(window);
    }

    // The settings both programs start with; the factory's unless a test says.
    virtual QVariantMap settings() const { return {}; }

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
            return focus != 0 && focus != session->windows().root() && focus != session->windows().viewableWindowTitled("Pixmosa");
        })) << session->windows().describeInput().constData();
    }
    QRect assistantRect() { return session->windows().rootRect(session->windows().focusWindow()); }

    // Return in the assistant: the overlay covers the screen and has the
    // keyboard; with several displays each has an overlay of its own.
    void chooseWhatToRecord(const QRect &display = {})
    {
        session->windows().pressKey(kXkReturn);
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            return display.isEmpty() ? session->overlayTakesKeys() : session->windows().windowCovering(display) != 0;
        })) << qPrintable(output());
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

    // The count-down has run and the recording has begun: what the tray's menu offers then.
    void waitForTheRecording()
    {
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return output().contains(kRecordingBegan); }, 30s))
            << qPrintable(output());
        sinceBegin.start();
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
        return platform::MovieProbe::open(bundle + QStringLiteral("/Original/") + QFileInfo(bundle).completeBaseName()
                                          + QStringLiteral(".mov"));
    }

    PrivateSoundServer sound { { QStringLiteral("module-null-sink sink_name=Speakers"),
                                 QStringLiteral("module-sine-source source_name=Microphone rate=48000 frequency=880 "
                                                "source_properties=device.description=Microphone") } };
    std::unique_ptr<MainRoadSession> session;
    QElapsedTimer sinceBegin;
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

} // namespace

TEST_F(RecordingRoad, AnAreaRecordedFromTheHotKeysIsInTheLibraryAndStillThereTheNextDay)
{
    session->beginStep(QStringLiteral("r-start"));
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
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
    session->windows().pressKey(kXkReturn);

    session->beginStep(QStringLiteral("r-recording"));
    ASSERT_NO_FATAL_FAILURE(waitForTheRecording());
    EXPECT_FALSE(session->overlayShows()) << "the overlay gives way to the recording";
    session->saveScreenshot(QStringLiteral("r-recording"));
    testsupport::processEventsUntil([&] { return sinceBegin.elapsed() >= 5000; }, 10s);

    session->beginStep(QStringLiteral("r-stop"));
    ASSERT_TRUE(session->pressUntil(
        kStopRecordingHotKey, [&] { return output().contains(kRecordingEnded); }, 3s))
        << qPrintable(output());
    platform::Result<platform::MovieProbe> movie = newMovie(1);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    EXPECT_EQ(movie->pixelSize(), kArea.size());
    EXPECT_NEAR(movie->duration().seconds(), 5.0, 1.5);
    EXPECT_TRUE(movie->hasAudio()) << "the microphone is recorded";
    session->saveScreenshot(QStringLiteral("r-library"));

    session->beginStep(QStringLiteral("r-next-day"));
    ASSERT_TRUE(session->quitMain()) << qPrintable(output());
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }, 20s));
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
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
    ASSERT_TRUE(session->desktop().chooseStatusMenuItem(QStringLiteral("Stop Recording")));
    platform::Result<platform::MovieProbe> movie = newMovie(1);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    EXPECT_EQ(movie->pixelSize(), QSize(960, 1080));
    EXPECT_NEAR(movie->duration().seconds(), 3.0, 1.5);
}

// Whether or not the main application comes up after a capture: with it, the
// helper hands the movie over; without, the helper keeps it itself while the
// main application is still linking.
class RecordingRoadAfterAKill : public RecordingRoad, public ::testing::WithParamInterface<qint64>
{
protected:
    QVariantMap settings() const override { return { { QStringLiteral("ShowKelvanoAfterCapture"), GetParam() } }; }
};

INSTANTIATE_TEST_SUITE_P(ShowAfterCapture, RecordingRoadAfterAKill, ::testing::Values(qint64(1), qint64(0)));

TEST_P(RecordingRoadAfterAKill, ARecordingOfAKilledHelperLandsInTheLibraryAtItsNextStart)
{
    session->beginStep(QStringLiteral("k-start"));
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(startAnAreaRecording(QStringLiteral("k")));
    testsupport::processEventsUntil([&] { return sinceBegin.elapsed() >= 3000; }, 10s);

    session->beginStep(QStringLiteral("k-kill"));
    ASSERT_TRUE(session->killHelper());
    // The main application starts its helper again, which hands the movie over.
    platform::Result<platform::MovieProbe> movie = newMovie(1, Ending::Interrupted);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    EXPECT_EQ(movie->pixelSize(), kArea.size());
    EXPECT_GE(movie->duration().seconds(), 2.0);
    expectEveryStretchDecodes(movie.value());
    session->saveScreenshot(QStringLiteral("k-recovered"));
}
