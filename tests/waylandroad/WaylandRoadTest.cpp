// The main road on a wlroots desktop, with the real programs running
// natively on Wayland (Qt's Wayland plug-in): sway headless with the real
// desktop portal, as an unprivileged user, the pointer and the keyboard of
// the test's own. The first start agrees to the license and answers the
// helper's word that the desktop gives it no hot keys; Screen from the main
// window's top bar and from the Capture menu, Area from the top bar (a
// rectangle dragged over the test pattern) and the helper's command line,
// run by hand and by a key sway binds to it as a user's configuration does,
// each put a capture in the library, whose pixels show a window of known
// colours exactly; quit and start again, the captures are still there and the
// bound key still captures. The main application killed during a capture
// loses nothing at the next start; the helper killed during one comes back
// and captures again.
#include "SuiteLibrary.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyCommandLine.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/SwaySession.h"
#include "testsupport/TestPaths.h"
#include "testsupport/TestPattern.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace mainroad;
using namespace std::chrono_literals;

const QSize kOutput(1920, 1080);
const QString kLoggingRules = QStringLiteral(
    "pixmosa.app.*.info=true;pixmosa.helper.*.info=true;pixmosa.capture.*.info=true;pixmosa.shared.ui.alerts.info=true");
// The helper's alert at a start on a desktop that gives it no hot keys, shown and answered.
const QString kTopBarAsks = QStringLiteral("FullScreenCapture TopBar asks for capture");
const QString kHotKeyAlertShows = QStringLiteral("an alert shows: Some of the hot keys could not be enabled!");
const QString kHotKeyAlertAnswered = QStringLiteral("the alert was answered: Some of the hot keys could not be enabled!");
const QString kPatternTitle = QStringLiteral("Test pattern");
// The test pattern floats over the main window's lower right, clear of its top bar.
const QRect kPatternPlace(1300, 640, 480, 320);
// The area dragged on the test pattern: its four quadrants, clear of the
// flash in its top-left corner.
const QRect kArea(kPatternPlace.topLeft() + QPoint(100, 60), QSize(300, 220));
// Where the pointer waits once the area is chosen, off the area and the pattern.
const QPoint kAway(200, 1000);
const QString kHelperApp = QStringLiteral("com.quenfield.PixmosaHelper");
const QString kCaptureTaken = QStringLiteral("the helper takes capture full screen");
// What the helper logs when the command line's capture reaches it.
const QString kCommandLineCapture = QStringLiteral("the command line asks for Fullscreen Capture");
// What the main application logs when a call over the link went unanswered.
const QString kUnanswered = QStringLiteral("did not answer");
// The keys the test's sway configuration binds to the helper's full-screen command.
const QString kBoundKeys = QStringLiteral("ctrl+alt+s");

// The line of sway's configuration a user writes for the full-screen
// capture: the command the Shortcut Keys pane gives to paste.
QString fullScreenBinding()
{
    const QString program = KLHotKeyCommandLine::programForShortcuts(programtest::builtProgram(QStringLiteral("PixmosaHelper")));
    return QStringLiteral("bindsym %1 exec %2")
        .arg(kBoundKeys, KLHotKeyCommandLine::commandLine(KLHotKeyActions::kFullscreenCapture, program));
}

// The suite's programs on sway, as a user there runs them.
class SwayRoad
{
public:
    explicit SwayRoad(const QVariantMap &settings = {})
    {
        programtest::recordEarlierStart(settings);
        programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), settings);
    }
    ~SwayRoad()
    {
        if (::testing::Test::HasFailure() && session.isReady())
            session.screenshot().save(testsupport::buildPath(QStringLiteral("tests/waylandroad/failed-%1.png").arg(mStep)));
    }
    SwayRoad(const SwayRoad &) = delete;
    SwayRoad &operator=(const SwayRoad &) = delete;

    void beginStep(const QString &step) { mStep = step; }

    bool showTestPattern()
    {
        if (!session.command(QStringLiteral("for_window [title=\"%1\"] 'floating enable, border none, resize set %2 %3, move "
                                            "position %4 %5'")
                                 .arg(kPatternTitle)
                                 .arg(kPatternPlace.width())
                                 .arg(kPatternPlace.height())
                                 .arg(kPatternPlace.x())
                                 .arg(kPatternPlace.y())))
            return false;
        mPattern = session.start(QStringLiteral("pixmosa_test_pattern_window"),
                                 { QStringLiteral("0"), QStringLiteral("0"), QString::number(kPatternPlace.width()),
                                   QString::number(kPatternPlace.height()) });
        return testsupport::processEventsUntil([&] { return session.windowTitled(kPatternTitle) == kPatternPlace; }, 60s);
    }

    void launchMain()
    {
        QProcessEnvironment more;
        more.insert(QStringLiteral("QT_LOGGING_RULES"), kLoggingRules);
        // No browser the machine may have opens on the test's screen.
        more.insert(QStringLiteral("BROWSER"), QStringLiteral("/bin/true"));
        main = session.start(QStringLiteral("Pixmosa"), {}, more);
    }

    // The main application started, linked to its helper, with its menus on;
    // at the first start on this desktop the helper's word on the hot keys answered.
    bool startMain()
    {
        launchMain();
        return main->waitForOutput(QStringLiteral("linked to the helper")) && main->waitForOutput(QStringLiteral("menus are on"))
            && (hotKeyAlertAnswered || answerHotKeyAlert());
    }

    // How often the helper said it has no hot keys to the main application running now.
    qsizetype hotKeyAlertsShown() const { return main->output().count(kHotKeyAlertShows); }

    // The license agreement shows at a first start and takes Return; the
    // library's tour, when it shows, is left with Escape.
    bool startMainForTheFirstTime()
    {
        if (!forgetEarlierStart())
            return false;
        launchMain();
        const QString agreement = QStringLiteral("Pixmosa License Agreement");
        if (!session.waitForWindowTitled(agreement))
            return false;
        // Sway gives a new window the keyboard.
        if (!testsupport::processEventsUntil([&] { return session.focusedWindowTitle() == agreement; })
            || !session.input().key(QStringLiteral("Return")))
            return false;
        const auto said = [&](const QString &text) { return main->output().contains(text); };
        if (!testsupport::processEventsUntil(
                [&] { return said(QStringLiteral("the tutorial shows step 0")) || said(QStringLiteral("menus are on")); }, 60s)
            || !answerHotKeyAlert())
            return false;
        // The tour's first step has the keyboard back from the alert.
        if (said(QStringLiteral("the tutorial shows step 0"))
            && (!testsupport::processEventsUntil([&] { return session.focusedWindowTitle() == QStringLiteral("Pixmosa"); })
                || !session.input().key(QStringLiteral("Escape"))))
            return false;
        return main->waitForOutput(QStringLiteral("linked to the helper")) && main->waitForOutput(QStringLiteral("menus are on"));
    }

    // A window of the helper's: its full-screen area overlay, or another (an alert).
    std::optional<QJsonObject> helperWindow(bool fullScreen = false)
    {
        for (const QJsonObject &window : session.windows())
            if (window.value(QStringLiteral("app_id")).toString() == kHelperApp
                && (window.value(QStringLiteral("fullscreen_mode")).toInt() != 0) == fullScreen)
                return window;
        return std::nullopt;
    }

    // The overlay's crosshair follows the pointer to the point: its vertical
    // line bright (give or take a pixel), the dimmed desktop a few pixels
    // beside it. The pointer comes to the point as a hand moves it, in more
    // than one step: the overlay, shown under a pointer at rest, learns where
    // the pointer is as it enters, and follows it from its next move on.
    bool crosshairFollowsTo(QPoint point)
    {
        if (!session.input().move(point - QPoint(8, 8)) || !session.input().move(point))
            return false;
        const QRect strip(point + QPoint(-1, 60), QSize(8, 1));
        return testsupport::processEventsUntil([&] {
            const QImage picture = session.screenshot(strip);
            if (picture.width() < 8)
                return false;
            const auto lightness = [&](int x) { return QColor(picture.pixel(x, 0)).lightness(); };
            return std::max({ lightness(0), lightness(1), lightness(2) }) > 180 && lightness(7) < 120;
        });
    }

    // Sway gives no program global hot keys: at the first start the helper
    // says so, once (the Shortcut Keys pane says it from then on), and its
    // alert keeps both programs' menus off until answered. The user gives it
    // the keyboard (a click on it, where it shows no button, when another
    // window has it) and takes its OK with Return.
    bool answerHotKeyAlert()
    {
        const auto unanswered = [&] { return main->output().count(kHotKeyAlertShows) > main->output().count(kHotKeyAlertAnswered); };
        std::optional<QJsonObject> alert;
        if (!testsupport::processEventsUntil([&] { return unanswered() && (alert = helperWindow()).has_value(); }, 60s))
            return false;
        if (!alert->value(QStringLiteral("focused")).toBool()) {
            const std::optional<QRect> inside = session.windowRect(
                [&](const QJsonObject &window) { return window.value(QStringLiteral("id")) == alert->value(QStringLiteral("id")); });
            if (!inside || !session.input().click(inside->topLeft() + QPoint(12, 12)))
                return false;
        }
        if (!testsupport::processEventsUntil([&] {
                const std::optional<QJsonObject> shown = helperWindow();
                return shown && shown->value(QStringLiteral("focused")).toBool();
            }))
            return false;
        // Sway lays the main window out again once the alert's window is gone.
        hotKeyAlertAnswered = session.input().key(QStringLiteral("Return"))
            && testsupport::processEventsUntil([&] { return !unanswered() && !helperWindow(); });
        return hotKeyAlertAnswered;
    }

    bool quitMain()
    {
        ::kill(pid_t(main->process().processId()), SIGTERM);
        return main->waitForEnd() && main->process().exitStatus() == QProcess::NormalExit && main->process().exitCode() == 0;
    }

    bool killMain()
    {
        ::kill(pid_t(main->process().processId()), SIGKILL);
        return main->waitForEnd();
    }

    std::optional<QRect> mainWindow() { return session.windowTitled(QStringLiteral("Pixmosa")); }

    // That part of the screen once two pictures in a row agree: on a loaded
    // machine the repaint a click or a key asked for comes a moment later.
    QImage stillScreenshot(const QRect &part)
    {
        QImage last = session.screenshot(part);
        testsupport::processEventsUntil([&] {
            QImage next = session.screenshot(part);
            const bool still = next == last;
            last = std::move(next);
            return still;
        });
        return last;
    }

    // The top bar's button in that slot, once the bar shows.
    std::optional<QPoint> topBarButton(int slot)
    {
        std::optional<QPoint> button;
        const auto shown = [&] {
            const std::optional<QRect> window = mainWindow();
            if (!window)
                return false;
            const int x = programtest::topBarButtonX(*window, slot);
            button = programtest::topBarButton(*window, slot, session.screenshot(QRect(x, window->y(), 1, 120)));
            return button.has_value();
        };
        // Sway lays the window out again after an alert; a loaded machine takes its time.
        testsupport::processEventsUntil(shown, 60s);
        return button;
    }

    bool clickTopBar(int slot)
    {
        const std::optional<QPoint> button = topBarButton(slot);
        return button && session.input().click(*button);
    }

    // The top bar's Screen button clicked until the main application asks
    // for the capture: the helper's alert, just answered, gives the main
    // application its interface back over the link, and a click that comes
    // before does nothing (a user clicks again).
    bool clickTopBarScreenUntilAsked()
    {
        const auto asked = [&] { return main->output().count(kTopBarAsks); };
        const qsizetype before = asked();
        // As long as the road's other steps wait, a click every 5 s.
        QElapsedTimer clicking;
        clicking.start();
        while (!clicking.hasExpired(60000)) {
            if (!clickTopBar(programtest::kTopBarScreenSlot))
                return false;
            if (testsupport::processEventsUntil([&] { return asked() > before; }, 5s))
                return true;
        }
        return false;
    }

    bool told(const QString &text) { return main && main->output().contains(text); }

    // Whether the library holds that many documents.
    bool waitForDocuments(qsizetype count)
    {
        return testsupport::processEventsUntil([&] { return documentRows().size() >= count; }, 60s)
            && documentRows().size() == count;
    }

    SwaySession session { kOutput, 1.0, { fullScreenBinding() } };
    std::unique_ptr<programtest::Program> main;
    // Whether the helper's word on the hot keys was answered on this desktop.
    bool hotKeyAlertAnswered = false;

private:
    std::unique_ptr<programtest::Program> mPattern;
    QString mStep = QStringLiteral("setup");
};

// The capture holds the whole output and, where the test pattern shows,
// its quadrants' colours exactly.
void expectTheTestPatternIn(const QImage &capture)
{
    ASSERT_EQ(capture.size(), kOutput);
    const testpattern::Reading reading = testpattern::read(capture.copy(kPatternPlace), kPatternPlace.size(), QPoint(0, 0));
    for (size_t quadrant = 0; quadrant < testpattern::kQuadrants.size(); ++quadrant)
        EXPECT_EQ(QColor(reading.quadrants[quadrant]), QColor(testpattern::kQuadrants[quadrant])) << "quadrant " << quadrant;
}

// The area's capture: the area's pixels as the screen showed them before,
// but for the band across the pattern's middle, which changes at each redraw.
void expectTheAreaIn(const QImage &capture, const QImage &screenBefore)
{
    ASSERT_EQ(capture.size(), kArea.size());
    const testpattern::Reading reading
        = testpattern::read(capture, kPatternPlace.size(), kArea.topLeft() - kPatternPlace.topLeft());
    for (size_t quadrant = 0; quadrant < testpattern::kQuadrants.size(); ++quadrant)
        EXPECT_EQ(QColor(reading.quadrants[quadrant]), QColor(testpattern::kQuadrants[quadrant])) << "quadrant " << quadrant;
    const int bandTop = kPatternPlace.center().y() - testpattern::kBandHeight - kArea.y();
    const QImage picture = capture.convertToFormat(QImage::Format_RGB32);
    const QImage before = screenBefore.convertToFormat(QImage::Format_RGB32).copy(kArea);
    EXPECT_EQ(picture.copy(0, 0, kArea.width(), bandTop), before.copy(0, 0, kArea.width(), bandTop))
        << "the area above the band, pixel for pixel";
}

// Each document of the library, whole: its description and its picture.
void expectWholeCaptures(const QList<QSize> &sizes)
{
    const QList<QStringList> rows = documentRows();
    ASSERT_EQ(rows.size(), sizes.size());
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QString bundle = libraryPath() + QStringLiteral("/Images/") + rows[index].value(1) + QStringLiteral(".pixmosa");
        EXPECT_TRUE(QFileInfo::exists(bundle + QStringLiteral("/PixmosaDocument.xml"))) << qPrintable(bundle);
        EXPECT_EQ(capturedPicture(index).size(), sizes[index]) << qPrintable(bundle);
    }
}

} // namespace

TEST(WaylandRoadOnSway, FirstStartCapturesFromTheTopBarTheMenuAndTheCommandLineAndTheLibraryKeepsThem)
{
    SwayRoad road;
    ASSERT_TRUE(road.session.isReady()) << qPrintable(road.session.failure());
    road.beginStep(QStringLiteral("1-pattern"));
    ASSERT_TRUE(road.showTestPattern()) << qPrintable(road.session.compositorOutput());

    road.beginStep(QStringLiteral("2-first-start"));
    ASSERT_TRUE(road.startMainForTheFirstTime()) << qPrintable(road.main->output());
    EXPECT_TRUE(programtest::helperRuns()) << "the main application started its helper";
    // The helper answers every call of the start at once, whatever it has to tell the user.
    EXPECT_FALSE(road.told(kUnanswered)) << qPrintable(road.main->output());
    ASSERT_TRUE(road.mainWindow()) << "the main window shows";

    road.beginStep(QStringLiteral("3-screen-from-the-top-bar"));
    ASSERT_TRUE(road.clickTopBarScreenUntilAsked()) << qPrintable(road.main->output());
    ASSERT_TRUE(road.waitForDocuments(1)) << qPrintable(road.main->output());
    expectTheTestPatternIn(capturedPicture(0));

    road.beginStep(QStringLiteral("4-screen-from-the-capture-menu"));
    // The main window left the screen for the capture and shows again.
    std::optional<QRect> window;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return (window = road.mainWindow()).has_value(); }));
    // The menu by its mnemonics in the main window, which has the keyboard
    // once clicked where nothing else shows.
    ASSERT_TRUE(road.session.input().click(window->topLeft() + QPoint(400, 600)));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return road.session.focusedWindowTitle() == QStringLiteral("Pixmosa"); }));
    // The menu opens below the menu bar; a key before it shows goes to the
    // window. The window, focused now, may still be repainting its list.
    const QRect belowMenuBar(window->topLeft() + QPoint(420, 100), QSize(120, 150));
    const QImage closed = road.stillScreenshot(belowMenuBar);
    ASSERT_TRUE(road.session.input().key(QStringLiteral("alt+c")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return road.session.screenshot(belowMenuBar) != closed; }))
        << "the Capture menu opens";
    road.stillScreenshot(belowMenuBar);
    ASSERT_TRUE(road.session.input().key(QStringLiteral("f")));
    ASSERT_TRUE(road.waitForDocuments(2)) << qPrintable(road.main->output());
    EXPECT_TRUE(road.told(QStringLiteral("FullScreenCapture DockMenu asks for capture")));
    expectTheTestPatternIn(capturedPicture(1));

    road.beginStep(QStringLiteral("5-area-from-the-top-bar"));
    const QImage screenBefore = road.session.screenshot();
    ASSERT_TRUE(road.clickTopBar(programtest::kTopBarAreaSlot));
    // The overlay covers the output and has the keyboard; its crosshair follows the pointer.
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] {
            const std::optional<QJsonObject> overlay = road.helperWindow(true);
            return overlay && overlay->value(QStringLiteral("focused")).toBool();
        },
        60s))
        << qPrintable(road.main->output());
    ASSERT_TRUE(road.crosshairFollowsTo(kArea.topLeft()));
    ASSERT_TRUE(road.session.input().drag(kArea.topLeft(), kArea.bottomRight() + QPoint(1, 1)));
    // The pointer leaves the area, and the magnifier with it; the area shows
    // undimmed, as the desktop showed it, between its knobs.
    ASSERT_TRUE(road.session.input().move(kAway));
    const QRect inArea(kArea.topLeft() + QPoint(6, 6), QSize(80, 40));
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        return road.session.screenshot(inArea).convertToFormat(QImage::Format_RGB32)
            == screenBefore.convertToFormat(QImage::Format_RGB32).copy(inArea);
    })) << "the drag chooses the area";
    ASSERT_TRUE(road.session.input().key(QStringLiteral("Return")));
    ASSERT_TRUE(road.waitForDocuments(3)) << qPrintable(road.main->output());
    expectTheAreaIn(capturedPicture(2), screenBefore);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return road.mainWindow().has_value(); })) << "the main window shows again";

    road.beginStep(QStringLiteral("6-command-line"));
    // Run by hand in a terminal of the desktop: handed to the helper that
    // serves, which captures; the command ends at once.
    const std::unique_ptr<programtest::Program> command
        = road.session.start(QStringLiteral("PixmosaHelper"), { QStringLiteral("--capture"), QStringLiteral("screen") });
    ASSERT_TRUE(command->waitForEnd());
    EXPECT_EQ(command->process().exitCode(), 0) << qPrintable(command->output());
    ASSERT_TRUE(road.waitForDocuments(4)) << qPrintable(road.main->output());
    EXPECT_TRUE(road.told(kCommandLineCapture));
    expectTheTestPatternIn(capturedPicture(3));

    road.beginStep(QStringLiteral("7-bound-keys"));
    // The keys of the user's sway configuration run the same command.
    ASSERT_TRUE(road.session.input().key(kBoundKeys));
    ASSERT_TRUE(road.waitForDocuments(5)) << qPrintable(road.main->output()) << qPrintable(road.session.compositorOutput());
    expectTheTestPatternIn(capturedPicture(4));

    road.beginStep(QStringLiteral("8-start-again"));
    ASSERT_TRUE(road.quitMain()) << qPrintable(road.main->output());
    ASSERT_TRUE(road.startMain()) << qPrintable(road.main->output());
    expectWholeCaptures({ kOutput, kOutput, kArea.size(), kOutput, kOutput });
    ASSERT_TRUE(road.session.input().key(kBoundKeys));
    ASSERT_TRUE(road.waitForDocuments(6)) << qPrintable(road.main->output()) << qPrintable(road.session.compositorOutput());
    EXPECT_TRUE(road.told(kCommandLineCapture));
    expectTheTestPatternIn(capturedPicture(5));
    EXPECT_EQ(road.hotKeyAlertsShown(), 0) << "the helper said it has no hot keys again, for the same reason";
}

TEST(WaylandRoadOnSway, ACaptureOfAKilledMainApplicationIsKeptAndAKilledHelperComesBack)
{
    // The helper is not to start the main application after a capture: the test starts it.
    SwayRoad road({ { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) } });
    ASSERT_TRUE(road.session.isReady()) << qPrintable(road.session.failure());
    ASSERT_TRUE(road.showTestPattern());
    road.beginStep(QStringLiteral("kill-main"));
    ASSERT_TRUE(road.startMain()) << qPrintable(road.main->output());
    ASSERT_TRUE(road.clickTopBarScreenUntilAsked()) << qPrintable(road.main->output());
    // Killed once the helper has the request, before it has the picture.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return road.told(kCaptureTaken); }, 30s)) << qPrintable(road.main->output());
    ASSERT_TRUE(road.killMain());
    // The helper keeps the capture and ends on its own once it has handed it over.
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }, 30s));

    road.beginStep(QStringLiteral("kill-main-next-start"));
    ASSERT_TRUE(road.startMain()) << qPrintable(road.main->output());
    ASSERT_TRUE(road.waitForDocuments(1)) << qPrintable(road.main->output());
    expectWholeCaptures({ kOutput });
    EXPECT_TRUE(testsupport::processEventsUntil([] { return helperQueueFiles().isEmpty(); }))
        << "the helper let go of what the library holds: " << qPrintable(helperQueueFiles().join(u' '));
    expectTheTestPatternIn(capturedPicture(0));

    road.beginStep(QStringLiteral("kill-helper"));
    const qsizetype taken = road.main->output().count(kCaptureTaken);
    ASSERT_TRUE(road.clickTopBar(programtest::kTopBarScreenSlot));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return road.main->output().count(kCaptureTaken) > taken; }, 30s))
        << qPrintable(road.main->output());
    const QList<qint64> helpers = programtest::processesOfThisTest(QStringLiteral("PixmosaHelper"));
    ASSERT_FALSE(helpers.isEmpty());
    for (const qint64 pid : helpers)
        ::kill(pid_t(pid), SIGKILL);
    // The main application starts its helper again, which has told the user already that it has no hot keys.
    ASSERT_TRUE(road.main->waitForOutput(QStringLiteral("linked to the helper again"))) << qPrintable(road.main->output());

    // A capture the helper had handed over before it went is in the library
    // whole; one it had not is gone, never half there.
    EXPECT_TRUE(testsupport::processEventsUntil([] { return helperQueueFiles().isEmpty(); }))
        << qPrintable(helperQueueFiles().join(u' '));
    const qsizetype kept = documentRows().size();
    ASSERT_GE(kept, 1);
    ASSERT_LE(kept, 2);

    road.beginStep(QStringLiteral("kill-helper-capture-again"));
    // The main window shows again and takes the next capture.
    ASSERT_TRUE(road.clickTopBar(programtest::kTopBarScreenSlot)) << "the main window shows again";
    ASSERT_TRUE(road.waitForDocuments(kept + 1)) << qPrintable(road.main->output());
    expectWholeCaptures(QList<QSize>(kept + 1, kOutput));
    expectTheTestPatternIn(capturedPicture(kept));
    EXPECT_EQ(road.hotKeyAlertsShown(), 0) << "the helper said it has no hot keys again, for the same reason";
}
