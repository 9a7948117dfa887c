// The main application never stays without a helper it can reach: a helper
// killed while the main window is open is started again, holds the hot keys
// again and takes the captures the main window asks for, and it is linked to
// the main application as at the launch, so that its own Quit still ends both
// programs.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/SqliteRows.h"
#include "testsupport/XKeysyms.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <sys/types.h>

namespace {

using programtest::Program;

const QString kHelper = QStringLiteral("PixmosaHelper");
// A program built with the sanitizers on a loaded machine may take most of a minute to start.
constexpr std::chrono::seconds kProgramStart { 60 };

class HelperRestart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.isReady());
        ASSERT_TRUE(pictures.isValid());
        const QVariantMap settings { { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) },
                                     { QStringLiteral("PackageLoaction "), library },
                                     { QStringLiteral("DocumentNameType"), qint64(0) },
                                     { QStringLiteral("PrefixFormat"), QStringLiteral("Shot") } };
        programtest::recordEarlierStart(settings);
        programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), settings);
        main = std::make_unique<Program>(QStringLiteral("Pixmosa"), desktop.environment(QStringLiteral("pixmosa.app.*.info=true;pixmosa.helper.*.info=true")));
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            return main->output().contains(QStringLiteral("menus are on")) && desktop.windows.viewableWindowTitled("Pixmosa");
        },
                                                    kProgramStart))
            << qPrintable(main->output());
        ASSERT_TRUE(main->output().contains(QStringLiteral("linked to the helper"))) << qPrintable(main->output());
        ASSERT_TRUE(desktop.waitUntilKeyHeld(kXk3, kX11ShiftControl));
    }

    void TearDown() override
    {
        main.reset();
        for (const qint64 pid : programtest::processesOfThisTest(kHelper))
            ::kill(pid_t(pid), SIGTERM);
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
    }

    // The helper is killed as a crash ends it; the ids it ran under.
    QList<qint64> killHelper()
    {
        const QList<qint64> killed = programtest::processesOfThisTest(kHelper);
        for (const qint64 pid : killed)
            ::kill(pid_t(pid), SIGKILL);
        EXPECT_FALSE(killed.isEmpty());
        return killed;
    }

    bool newHelperRuns(const QList<qint64> &killed)
    {
        return testsupport::processEventsUntil(
            [&] {
                const QList<qint64> running = programtest::processesOfThisTest(kHelper);
                return !running.isEmpty()
                    && std::none_of(running.cbegin(), running.cend(), [&](qint64 pid) { return killed.contains(pid); });
            },
            kProgramStart);
    }

    // Capture > Full Screen, chosen from the keyboard in the main window.
    void captureFromTheMainWindowsMenu()
    {
        const xcb_window_t window = desktop.windows.viewableWindowTitled("Pixmosa");
        ASSERT_TRUE(window);
        desktop.windows.raise(window);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return desktop.windows.focusWindow() == window; }))
            << desktop.windows.describeInput().constData();
        desktop.windows.pressKey(kXkC, { kXkAltL });
        testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(300));
        desktop.windows.pressKey(kXkF);
    }

    bool libraryHolds(const QString &name)
    {
        return testsupport::processEventsUntil(
            [&] {
                return !testsupport::sqliteRows(library + QStringLiteral("/Database/PixmosaDatabase.db"),
                                                QStringLiteral("SELECT DocumentKey FROM Documents WHERE DocumentName = '%1'").arg(name))
                            .isEmpty();
            },
            std::chrono::seconds(30));
    }

    ProgramDesktop desktop;
    QTemporaryDir pictures;
    const QString library = pictures.filePath(QStringLiteral("Library.libPixmosa"));
    std::unique_ptr<Program> main;
};

} // namespace

TEST_F(HelperRestart, AKilledHelperComesBackAndTheMainWindowsCaptureArrivesInTheLibrary)
{
    const QList<qint64> killed = killHelper();
    // At once, as a user does who finds the helper gone.
    captureFromTheMainWindowsMenu();
    EXPECT_TRUE(libraryHolds(QStringLiteral("Shot"))) << qPrintable(main->output());
    EXPECT_TRUE(main->output().contains(QStringLiteral("asks for capture full screen"))) << qPrintable(main->output());
    EXPECT_FALSE(main->output().contains(QStringLiteral("did not reach the helper"))) << qPrintable(main->output());
    EXPECT_TRUE(newHelperRuns(killed));
    EXPECT_TRUE(desktop.waitUntilKeyHeld(kXk3, kX11ShiftControl)) << "the hot keys work again";
    EXPECT_EQ(main->process().state(), QProcess::Running);
}

TEST_F(HelperRestart, TheHelperStartedAgainIsLinkedBackSoThatItsOwnQuitEndsBothPrograms)
{
    const QList<qint64> killed = killHelper();
    ASSERT_TRUE(newHelperRuns(killed)) << "started again with no request" << qPrintable(main->output());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return main->output().contains(QStringLiteral("linked to the helper again")); }, kProgramStart))
        << qPrintable(main->output());
    ASSERT_TRUE(desktop.waitUntilKeyHeld(kXk3, kX11ShiftControl));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !desktop.statusItems().isEmpty(); }));
    // The tray item of the new helper reached the panel after the first one's; its items come on a few seconds
    // after its hot keys.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return desktop.chooseStatusMenuItem(QStringLiteral("Quit Pixmosa")); }))
        << qPrintable(main->output());
    EXPECT_TRUE(main->process().state() == QProcess::NotRunning || main->waitForEnd()) << qPrintable(main->output());
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
}
