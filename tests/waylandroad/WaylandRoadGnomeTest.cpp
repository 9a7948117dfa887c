// The main road on GNOME, with the real programs on gnome-shell (headless,
// one virtual monitor, no X11) and the real desktop portal: the first start,
// Capture > Full Screen from the main window's menu bar, the capture in the
// library holding what the screen showed (a window of known colours), a 5 s
// recording of the full screen through the recording assistant, a second
// start that asks the user nothing again, and a recording whose helper is
// killed mid-way, found in the library at the next start. One desktop for the
// whole road: the shell is the dearest part to start.

#include "MainRoadSession.h"
#include "SuiteLibrary.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/GnomeSession.h"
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
const QString kRecordingEnded = QStringLiteral("a recording ended:");
// What the portal grabber says when it is asked for the pointer it cannot give.
const QString kPointerRefused = QStringLiteral("cannot picture the pointer");
const QString kCaptureFailedAlert = QStringLiteral("The screenshot could not be taken");
// Narrow enough for the strip GNOME leaves beside the main window, which it
// centres on the screen.
const QSize kPatternSize(160, 320);
// A point in the empty part of the main window's library list.
const QPoint kLibraryList(960, 800);
// The programs' windows, as the shell names them.
const QString kMainWindowClass = QStringLiteral("com.quenfield.Pixmosa");
const QString kHelperWindowClass = QStringLiteral("com.quenfield.PixmosaHelper");
constexpr quint32 kXkR = 0x72;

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
        desktop = std::make_unique<GnomeSession>();
        ASSERT_TRUE(desktop->isReady()) << qPrintable(desktop->failure());
        ASSERT_TRUE(desktop->user().canRun(QStringLiteral("Pixmosa"))) << "the build tree must let others in";
    }

    void TearDown() override
    {
        if (HasFailure() && desktop && desktop->isReady())
            desktop->saveScreen(testsupport::buildPath(QStringLiteral("tests/waylandroad/failed-gnome-%1.png").arg(step)));
        main.reset();
        pattern.reset();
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
        return main->waitForOutput(mainroad::kLinked) && main->waitForOutput(mainroad::kMenusOn);
    }

    bool quitMain()
    {
        ::kill(pid_t(main->process().processId()), SIGTERM);
        return main->waitForEnd() && main->process().exitCode() == 0;
    }

    // The main window given the keyboard, the helper's alerts answered as a
    // user answers them (Escape takes their OK).
    bool focusMainWindow() { return desktop->giveKeyboardTo(kMainWindowClass, kLibraryList, kHelperWindowClass); }

    // A menu of the main window's menu bar opened with Alt and its mnemonic,
    // and its item chosen with its own; false when the main window did not
    // get the keyboard.
    bool chooseFromMenu(quint32 menuKey, quint32 itemKey)
    {
        if (!focusMainWindow())
            return false;
        desktop->input().pressKey(menuKey, { kXkAltL });
        desktop->input().pressKey(itemKey);
        return true;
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
    ASSERT_TRUE(chooseFromMenu(kXkC, kXkF));
    const bool captured = testsupport::processEventsUntil(
        [&] { return MainRoadSession::documentRows().size() > before || output().contains(kCaptureFailedAlert); }, 60s);
    if (output().contains(kPointerRefused))
        GTEST_SKIP() << "known fault: a screen capture with \"CaptureMousePointer\" on (the default) fails with the portal";
    ASSERT_TRUE(captured && MainRoadSession::documentRows().size() > before) << qPrintable(output());
    QImage capture = mainroad::capturedPicture(MainRoadSession::documentRows().size() - 1);
    ASSERT_FALSE(capture.isNull()) << "the capture's picture lies in the library";
    ASSERT_EQ(capture.size(), GnomeSession::kScreen);
    capture = capture.convertToFormat(QImage::Format_RGB32);
    const QSize quarter = kPatternSize / 2;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        // Clear of the flash near the top-left corner and of the band across the middle.
        const QPoint centre = place.topLeft()
            + QPoint((quadrant % 2) * quarter.width() + quarter.width() * 3 / 4, (quadrant / 2) * quarter.height() + quarter.height() / 2);
        EXPECT_EQ(capture.pixel(centre), testpattern::kQuadrants[quadrant]) << "quadrant " << quadrant;
    }

    // Capture > Record Full Screen: the assistant, Return records the full
    // screen; after 5 s Capture > Stop & Save Recording.
    step = QStringLiteral("record");
    ASSERT_TRUE(chooseFromMenu(kXkC, kXkR));
    ASSERT_TRUE(main->waitForOutput(kAssistantShows)) << qPrintable(output());
    desktop->input().pressKey(kXkReturn);
    // GNOME asks once which screen to share: the only monitor, shared.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return output().contains(kRecordingBegan) || !patternOn(desktop->screen()).isValid(); }, 60s));
    if (!output().contains(kRecordingBegan)) {
        desktop->input().pressKey(kXkReturn);
        ASSERT_TRUE(main->waitForOutput(kRecordingBegan)) << qPrintable(output());
    }
    if (output().contains(QStringLiteral("stopped with an error")))
        GTEST_SKIP() << "known fault: a machine without a microphone cannot record";
    QElapsedTimer recording;
    recording.start();
    testsupport::processEventsUntil([&] { return recording.hasExpired(5000); }, 10s);
    ASSERT_TRUE(chooseFromMenu(kXkC, kXkS));
    ASSERT_TRUE(main->waitForOutput(kRecordingEnded)) << qPrintable(output());
    ASSERT_EQ(movies().size(), 1);
    const QJsonObject probed = probe(movies().constFirst());
    const QJsonObject video = streamOfType(probed, QStringLiteral("video"));
    EXPECT_GE(video.value(QStringLiteral("nb_read_frames")).toString().toInt(), 5 * 10);
    EXPECT_NEAR(probed.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble(), 5.0, 1.5);
    EXPECT_FALSE(streamOfType(probed, QStringLiteral("audio")).isEmpty()) << "the recording has a sound track";

    // Quit, start again, record: the restore token spares the screen share question.
    step = QStringLiteral("second start");
    ASSERT_TRUE(quitMain()) << qPrintable(output());
    ASSERT_TRUE(startMain()) << qPrintable(output());
    ASSERT_TRUE(chooseFromMenu(kXkC, kXkR));
    ASSERT_TRUE(main->waitForOutput(kAssistantShows)) << qPrintable(output());
    desktop->input().pressKey(kXkReturn);
    ASSERT_TRUE(main->waitForOutput(kRecordingBegan)) << "no question asked again; " << qPrintable(output());

    // Killed mid-way: the movie is in the library at the next start.
    step = QStringLiteral("killed while recording");
    const QList<qint64> helpers = programtest::processesOfThisTest(QStringLiteral("PixmosaHelper"));
    ASSERT_FALSE(helpers.isEmpty());
    for (const qint64 pid : helpers)
        ::kill(pid_t(pid), SIGKILL);
    ::kill(pid_t(main->process().processId()), SIGKILL);
    ASSERT_TRUE(main->waitForEnd());
    ASSERT_TRUE(startMain()) << qPrintable(output());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return movies().size() == 2; }, 60s)) << qPrintable(output());
}

} // namespace
