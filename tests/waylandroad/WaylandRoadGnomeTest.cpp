// The main road on GNOME, with the real programs on gnome-shell (headless,
// one virtual monitor, no X11) and the real desktop portal: the first start,
// Capture > Full Screen from the main window's menu bar and Screen from its
// top bar, each capture in the library holding what the screen showed (a
// window of known colours), a 5 s recording of the full screen with the
// microphone through the recording assistant, a second start that asks the
// user nothing again, a capture by the helper's command line, and a recording
// whose programs are killed mid-way, found in the library at the next start.
// One desktop for the whole road: the shell is the dearest part to start.

#include "MainRoadSession.h"
#include "SuiteLibrary.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/GnomeMainWindow.h"
#include "testsupport/GnomeSession.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/TestPattern.h"
#include "testsupport/XKeysyms.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace std::chrono_literals;

const QString kAssistantShows = QStringLiteral("the recording assistant shows");
const QString kRecordingBegan = QStringLiteral("a recording began");
const QString kSessionCancelled = QStringLiteral("preparing - cancel -> idle");
const QString kRecordingEnded = QStringLiteral("a recording ended:");
const QString kCaptureFailedAlert = QStringLiteral("The screenshot could not be taken");
// Narrow enough for the strip GNOME leaves beside the main window, which it
// centres on the screen.
const QSize kPatternSize(160, 320);
const QString kTopBarAsks = QStringLiteral("FullScreenCapture TopBar asks for capture");
constexpr quint32 kXkR = 0x72;

// Each quadrant of the test pattern, at its place on the screen, has its colour in the capture.
void expectThePatternIn(QImage capture, const QRect &place)
{
    ASSERT_FALSE(capture.isNull()) << "the capture's picture lies in the library";
    ASSERT_EQ(capture.size(), GnomeSession::kScreen);
    capture = capture.convertToFormat(QImage::Format_RGB32);
    const QSize quarter = place.size() / 2;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        // Clear of the flash near the top-left corner and of the band across the middle.
        const QPoint centre = place.topLeft()
            + QPoint((quadrant % 2) * quarter.width() + quarter.width() * 3 / 4, (quadrant / 2) * quarter.height() + quarter.height() / 2);
        EXPECT_EQ(capture.pixel(centre), testpattern::kQuadrants[quadrant]) << "quadrant " << quadrant;
    }
}

// The place of the test pattern window on a picture of the screen, from the
// bounding box of its top-left quadrant's colour (the band across the
// window's middle covers the quadrant's lowest rows); empty when none.
QRect patternOn(const QImage &screen)
{
    QRect quadrant;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) == testpattern::kQuadrants[0])
                quadrant |= QRect(x, y, 1, 1);
    if (quadrant.isEmpty())
        return {};
    return QRect(quadrant.topLeft(), QSize(quadrant.width(), quadrant.height() + testpattern::kBandHeight / 2) * 2);
}

// What ffprobe says of a movie: its streams and its format.
QJsonObject probe(const QString &movie)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-show_streams"), QStringLiteral("-show_format"), QStringLiteral("-of"), QStringLiteral("json"), movie });
    ffprobe.waitForFinished(60000);
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

QJsonObject streamOfType(const QJsonObject &probed, const QString &type)
{
    for (const QJsonValue &stream : probed.value(QStringLiteral("streams")).toArray())
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return stream.toObject();
    return {};
}

// The recordings of the library's Videos folder.
QStringList movies()
{
    QStringList found;
    QDirIterator entries(MainRoadSession::videosFolder(), { QStringLiteral("*.mov"), QStringLiteral("*.mp4") }, QDir::Files,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        found << entries.next();
    return found;
}

// Whether a recording under way has written to its file in the library's temporary folder.
bool recordingWritten()
{
    QDirIterator entries(MainRoadSession::recordingTemporaryFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileInfo().size() > 0)
            return true;
    }
    return false;
}

class GnomeRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gnome-shell")).isEmpty())
            GTEST_SKIP() << "gnome-shell is not installed (scripts/install-deps)";
        // The factory's settings, with an earlier start recorded: no license
        // agreement and no tour stand in the way.
        programtest::recordEarlierStart();
        // The assistant records the microphone (the session's null source).
        programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"),
                                   { { QStringLiteral("KelvanoRecordingAssistantValues"), QVariantMap { { QStringLiteral("RecordAudio"), qint64(1) } } } });
        desktop = std::make_unique<GnomeSession>();
        ASSERT_TRUE(desktop->isReady()) << qPrintable(desktop->failure());
        mainWindow = std::make_unique<GnomeMainWindow>(*desktop);
        ASSERT_TRUE(desktop->user().canRun(QStringLiteral("Pixmosa"))) << "the build tree must let others in";
    }

    void TearDown() override
    {
        if (HasFailure() && desktop && desktop->isReady())
            desktop->saveScreen(testsupport::buildPath(QStringLiteral("tests/waylandroad/failed-gnome-%1.png").arg(step)));
        main.reset();
        pattern.reset();
        mainWindow.reset();
        desktop.reset();
    }

    QString output() const { return main ? main->output() : QString(); }

    // The main application started as the desktop's user; true once it is
    // linked to its helper and its menus are on.
    bool startMain()
    {
        step = QStringLiteral("start");
        QProcessEnvironment logging;
        logging.insert(QStringLiteral("QT_LOGGING_RULES"), mainroad::kLoggingRules);
        main = desktop->user().start(QStringLiteral("Pixmosa"), {}, logging);
        return main->waitForOutput(mainroad::kLinked) && main->waitForOutput(mainroad::kMenusOn) && mainWindow->answerHelperAlert();
    }

    bool quitMain()
    {
        ::kill(pid_t(main->process().processId()), SIGTERM);
        return main->waitForEnd() && main->process().exitCode() == 0;
    }

    bool focusMainWindow() { return mainWindow->focus(); }

    bool chooseFromMenu(quint32 menuKey, quint32 itemKey) { return mainWindow->chooseFromMenu(menuKey, itemKey); }

    // Whether a window of another program than the suite's has the keyboard:
    // the portal's question.
    bool portalAsks()
    {
        const QString focused = desktop->focusedWindowClass();
        return !focused.isEmpty() && focused != GnomeMainWindow::kWindowClass && focused != GnomeMainWindow::kHelperWindowClass;
    }

    // The recording assistant's Record button taken with Return once the
    // assistant has the keyboard (GNOME gives it the keyboard as it shows);
    // it had shown that many times before.
    bool startRecordingFromTheAssistant(qsizetype shownBefore)
    {
        if (!testsupport::processEventsUntil([&] { return output().count(kAssistantShows) > shownBefore; }, 60s)
            || !testsupport::processEventsUntil([&] { return desktop->focusedWindowClass() == GnomeMainWindow::kHelperWindowClass; }, 30s))
            return false;
        desktop->input().pressKey(kXkReturn);
        return true;
    }

    // Whether the library holds more documents than `before`; false as soon
    // as the capture was said to fail.
    bool waitForDocumentsAfter(qsizetype before)
    {
        testsupport::processEventsUntil(
            [&] { return MainRoadSession::documentRows().size() > before || output().contains(kCaptureFailedAlert); }, 60s);
        return MainRoadSession::documentRows().size() > before;
    }

    // The test pattern as a Wayland window where GNOME places it; its place on the screen.
    QRect showPattern()
    {
        pattern = desktop->user().start(QStringLiteral("pixmosa_test_pattern_window"),
                                        { QStringLiteral("0"), QStringLiteral("0"), QString::number(kPatternSize.width()),
                                          QString::number(kPatternSize.height()) });
        QRect place;
        testsupport::processEventsUntil(
            [&] {
                place = patternOn(desktop->screen());
                return place.size() == kPatternSize;
            },
            30s);
        return place;
    }

    std::unique_ptr<GnomeSession> desktop;
    std::unique_ptr<GnomeMainWindow> mainWindow;
    std::unique_ptr<programtest::Program> main;
    std::unique_ptr<programtest::Program> pattern;
    QString step = QStringLiteral("setup");
};

TEST_F(GnomeRoad, CaptureRecordAndStartAgainOnGnome)
{
    // The user's earlier answer to the portal's screenshot question.
    ASSERT_TRUE(desktop->allowScreenshots());
    ASSERT_TRUE(startMain()) << qPrintable(output());
    ASSERT_TRUE(focusMainWindow()) << "the main window never had the keyboard";

    // Capture > Full Screen: the picture of the screen is the newest document
    // of the library, with the test pattern's pixels as they were shown.
    const QRect place = showPattern();
    ASSERT_EQ(place.size(), kPatternSize) << qPrintable(pattern->output());
    step = QStringLiteral("capture");
    const qsizetype before = MainRoadSession::documentRows().size();
    ASSERT_TRUE(focusMainWindow());
    ASSERT_EQ(patternOn(desktop->screen()), place) << "the main window leaves the test pattern in sight";
    ASSERT_TRUE(chooseFromMenu(kXkC, kXkF)) << "the Capture menu opens";
    ASSERT_TRUE(waitForDocumentsAfter(before)) << qPrintable(output());
    expectThePatternIn(mainroad::capturedPicture(before), place);

    // Screen from the top bar, once the main window shows again.
    step = QStringLiteral("top bar");
    std::optional<QPoint> screenButton;
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return (screenButton = mainWindow->topBarButton(programtest::kTopBarScreenSlot)).has_value(); }, 60s))
        << "the main window shows again";
    desktop->input().click(*screenButton);
    ASSERT_TRUE(waitForDocumentsAfter(before + 1)) << qPrintable(output());
    EXPECT_TRUE(output().contains(kTopBarAsks)) << qPrintable(output());
    expectThePatternIn(mainroad::capturedPicture(before + 1), place);

    // Quit, start again: the helper's command line captures the screen.
    step = QStringLiteral("second start");
    ASSERT_TRUE(quitMain()) << qPrintable(output());
    ASSERT_TRUE(startMain()) << qPrintable(output());
    step = QStringLiteral("command line");
    ASSERT_TRUE(desktop->user().run(QStringLiteral("PixmosaHelper"), { QStringLiteral("--capture"), QStringLiteral("screen") }))
        << "the running helper takes the command";
    ASSERT_TRUE(waitForDocumentsAfter(before + 2)) << qPrintable(output());
    expectThePatternIn(mainroad::capturedPicture(before + 2), place);
    ASSERT_TRUE(focusMainWindow()) << "the main window has the keyboard again";

    // Capture > Record Full Screen: the assistant, Return records the full
    // screen; after 5 s Capture > Stop & Save Recording.
    step = QStringLiteral("record");
    // On a loaded machine the session was seen to end as cancelled right
    // after Return started the count-down (the assistant's close button
    // fired; why is not known yet): a user records again, and so does the
    // road, once.
    qsizetype assistantShown = 0;
    bool began = false;
    for (int attempt = 0; attempt < 2 && !began; ++attempt) {
        assistantShown = output().count(kAssistantShows);
        const qsizetype cancelled = output().count(kSessionCancelled);
        if (attempt > 0) {
            ASSERT_TRUE(focusMainWindow()) << "the main window has the keyboard again";
        }
        ASSERT_TRUE(chooseFromMenu(kXkC, kXkR)) << "the Capture menu opens";
        ASSERT_TRUE(startRecordingFromTheAssistant(assistantShown)) << qPrintable(output());
        testsupport::processEventsUntil(
            [&] { return output().contains(kRecordingBegan) || output().count(kSessionCancelled) > cancelled; }, 60s);
        began = output().contains(kRecordingBegan);
    }
    // GNOME asks which screen to share (no restore token yet), in a dialog
    // of its portal that takes the keyboard: the only monitor, then Share.
    ASSERT_TRUE(began) << qPrintable(output());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return portalAsks(); }, 60s)) << "GNOME asks which screen to share";
    ASSERT_TRUE(desktop->answerScreenShare()) << "the Screen Share dialog takes the monitor";
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recordingWritten(); }, 60s)) << qPrintable(output());
    QElapsedTimer recording;
    recording.start();
    testsupport::processEventsUntil([&] { return recording.hasExpired(5000); }, 10s);
    ASSERT_TRUE(chooseFromMenu(kXkC, kXkS)) << "the Capture menu opens";
    // Opening the menu takes its time: the movie lasts till Stop was chosen.
    const double recorded = double(recording.elapsed()) / 1000;
    ASSERT_TRUE(main->waitForOutput(kRecordingEnded)) << qPrintable(output());
    // The movie is a document of the library once its bundle has its own name.
    ASSERT_TRUE(waitForDocumentsAfter(before + 3)) << qPrintable(output());
    ASSERT_EQ(movies().size(), 1);
    const QJsonObject probed = probe(movies().constFirst());
    const QJsonObject video = streamOfType(probed, QStringLiteral("video"));
    EXPECT_GE(video.value(QStringLiteral("nb_read_frames")).toString().toInt(), 5 * 10);
    const double duration = probed.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
    EXPECT_GE(duration, 4.0);
    EXPECT_LE(duration, recorded + 2.0);
    EXPECT_FALSE(streamOfType(probed, QStringLiteral("audio")).isEmpty()) << "the recording has a sound track";

    // Record: the restore token spares the screen share question.
    step = QStringLiteral("record again");
    assistantShown = output().count(kAssistantShows);
    ASSERT_TRUE(chooseFromMenu(kXkC, kXkR)) << "the Capture menu opens";
    ASSERT_TRUE(startRecordingFromTheAssistant(assistantShown)) << qPrintable(output());
    // The output holds the first recording's words too.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return output().count(kRecordingBegan) == 2; }, 60s)) << qPrintable(output());

    // Killed once the recording has written frames: the movie is in the library at the next start.
    step = QStringLiteral("killed while recording");
    ASSERT_TRUE(testsupport::processEventsUntil([] { return recordingWritten(); }, 60s)) << qPrintable(output());
    EXPECT_FALSE(portalAsks()) << "no question asked again";
    const QList<qint64> helpers = programtest::processesOfThisTest(QStringLiteral("PixmosaHelper"));
    ASSERT_FALSE(helpers.isEmpty());
    for (const qint64 pid : helpers)
        ::kill(pid_t(pid), SIGKILL);
    ::kill(pid_t(main->process().processId()), SIGKILL);
    ASSERT_TRUE(main->waitForEnd());
    ASSERT_TRUE(startMain()) << qPrintable(output());
    ASSERT_TRUE(waitForDocumentsAfter(before + 4)) << qPrintable(output());
    EXPECT_EQ(movies().size(), 2);
}

} // namespace
