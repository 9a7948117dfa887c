// Both programs as a user's desktop runs them: on an X server of the test's
// own with a window manager, and a session bus of its own whose panel takes
// status items. The helper's hot key is pressed for real through XTest.

#include "testsupport/ProgramTestSupport.h"

#include "shared/database/KLDatabaseInterface.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/SqliteRows.h"
#include "testsupport/XKeysyms.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <sys/types.h>

namespace {

using programtest::Program;

// This is also the beginning of "linked to the helper again", so it cannot tell a restart from the
// first link.
const QString kLinked = QStringLiteral("linked to the helper");

// Presses the full-screen capture's hot key until the condition holds, each
// press given the time a capture takes, so that none is taken twice.
bool pressHotKeyUntil(ProgramDesktop &desktop, const std::function<bool()> &done)
{
    // The press names the single keys to hold down, while the two checks below ask by modifier
    // mask. All three have to mean the same combination, or a test would wait for one key and
    // press another.
    return desktop.pressKeyUntil(kXk3, { kXkControlL, kXkShiftL }, done, std::chrono::seconds(4));
}

bool isHotKeyHeld(ProgramDesktop &desktop)
{
    // Looks once, for a key that must be held at this very moment. waitUntilHotKeyHeld is for a
    // helper that has just started and still has to take it.
    return desktop.isKeyHeld(kXk3, kX11ShiftControl);
}

bool waitUntilHotKeyHeld(ProgramDesktop &desktop)
{
    return desktop.waitUntilKeyHeld(kXk3, kX11ShiftControl);
}

// Returns false when the text has not come in time, so the callers assert on the result and print
// the whole output to show how far the program got.
bool waitForOutput(Program &program, const QString &text, std::chrono::seconds timeout = std::chrono::seconds(20))
{
    return testsupport::processEventsUntil([&] { return program.output().contains(text); }, timeout);
}

} // namespace

TEST(HelperLink, BothProgramsStartTheTrayItemShowsAndAHotKeyHandsAFullScreenCaptureToTheMainApplication)
{
    ProgramDesktop desktop;
    ASSERT_TRUE(desktop.isReady());
    QTemporaryDir pictures;
    const QString library = pictures.filePath(QStringLiteral("Library.libPixmosa"));
    // RunHelperAfterKelvanoQuit is not among these, and the end of the test expects the helper to
    // go with the main application. The hand-over test sets it to 1 for the opposite outcome.
    const QVariantMap settings { { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) },
                                 { QStringLiteral("PackageLoaction "), library },
                                 { QStringLiteral("DocumentNameType"), qint64(0) },
                                 { QStringLiteral("PrefixFormat"), QStringLiteral("Shot") } };
    programtest::recordEarlierStart(settings);
    programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), settings);
    {
        Program main(QStringLiteral("Pixmosa"), desktop.environment());
        ASSERT_TRUE(waitForOutput(main, kLinked)) << qPrintable(main.output());
        ASSERT_TRUE(programtest::helperRuns());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !desktop.statusItems().isEmpty(); }))
            << "the helper's status item reached the panel";
        // The link alone does not show that the key is taken, and a press before that would reach
        // no helper.
        ASSERT_TRUE(waitUntilHotKeyHeld(desktop)) << qPrintable(main.output());
        const QString bundle = library + QStringLiteral("/Images/Shot.pixmosa");
        // Stops the test on failure, since the checks on the pending calls and the library row
        // mean nothing without a capture.
        ASSERT_TRUE(pressHotKeyUntil(desktop, [&] { return QFileInfo::exists(bundle + QStringLiteral("/Summary.plist")); }))
            << qPrintable(main.output());
        // The helper lets the capture go once the main application says its
        // library holds it: the bundle is written first, its row follows.
        EXPECT_TRUE(testsupport::processEventsUntil([] { return programtest::pendingHelperCalls().isEmpty(); }))
            << qPrintable(main.output());
        // Asks again until the row is there, as an empty result may only mean that the main
        // application has not got to it yet.
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            return !testsupport::sqliteRows(library + QStringLiteral("/Database/PixmosaDatabase.db"),
                                            QStringLiteral("SELECT DocumentKey FROM Documents WHERE DocumentName = 'Shot'"))
                        .isEmpty();
        })) << "the main application keeps the capture in its library";

        // Asked to end, the helper ends; the main application goes on and
        // starts another, which holds the keys again.
        const QList<qint64> ended = programtest::processesOfThisTest(QStringLiteral("PixmosaHelper"));
        for (const qint64 pid : ended)
            ::kill(pid_t(pid), SIGTERM);
        EXPECT_TRUE(waitForOutput(main, QStringLiteral("the link to the helper died"))) << qPrintable(main.output());
        ASSERT_EQ(main.process().state(), QProcess::Running) << qPrintable(main.output());
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            const QList<qint64> running = programtest::processesOfThisTest(QStringLiteral("PixmosaHelper"));
            // Both halves are needed. With {100} ended, the list {100} means the old helper is
            // still going, an empty list that none has started yet, and {140} that the new one
            // runs.
            return !running.isEmpty() && !ended.contains(running.first());
        }));
        // Needs the longer text: kLinked was already matched by the first link and would prove
        // nothing here.
        EXPECT_TRUE(waitForOutput(main, QStringLiteral("linked to the helper again"))) << qPrintable(main.output());
        EXPECT_TRUE(waitUntilHotKeyHeld(desktop));
        // It still ends cleanly when asked, and takes its helper along.
        ::kill(pid_t(main.process().processId()), SIGTERM);
        ASSERT_TRUE(main.waitForEnd());
        EXPECT_EQ(main.process().exitCode(), 0) << qPrintable(main.output());
    }
    // Checked outside the block, when the main application has ended. The helper may take a moment
    // longer, hence the wait.
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
}

// The helper the main application starts writes its diagnostics where the
// main application writes its own.
TEST(HelperLink, TheHelpersDiagnosticsComeOutWithTheMainApplications)
{
    ProgramDesktop desktop;
    ASSERT_TRUE(desktop.isReady());
    programtest::recordEarlierStart();
    // The rule for the helper's categories is set on the main application, because the test never
    // starts the helper itself.
    Program main(QStringLiteral("Pixmosa"), desktop.environment(QStringLiteral("pixmosa.app.*.info=true;pixmosa.helper.*.info=true")));
    ASSERT_TRUE(waitForOutput(main, kLinked)) << qPrintable(main.output());
    // Read from the main application's output, with the helper's own category in front: the line
    // shows both who wrote it and where it came out.
    EXPECT_TRUE(waitForOutput(main, QStringLiteral("pixmosa.helper.link: Pixmosa Helper Launched:"))) << qPrintable(main.output());
    ::kill(pid_t(main.process().processId()), SIGTERM);
    ASSERT_TRUE(main.waitForEnd());
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
}

TEST(HelperLink, TheMainApplicationsEndEndsTheHelperItStarted)
{
    ProgramDesktop desktop;
    ASSERT_TRUE(desktop.isReady());
    programtest::recordEarlierStart();
    {
        Program main(QStringLiteral("Pixmosa"), desktop.environment());
        ASSERT_TRUE(waitForOutput(main, kLinked)) << qPrintable(main.output());
        ::kill(pid_t(main.process().processId()), SIGTERM);
        ASSERT_TRUE(main.waitForEnd());
    }
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
}

TEST(HelperLink, AfterAHandOverTheHelperSavesACaptureIntoTheLibraryTheMainApplicationOpensNext)
{
    ProgramDesktop desktop;
    ASSERT_TRUE(desktop.isReady());
    QTemporaryDir pictures;
    const QString library = pictures.filePath(QStringLiteral("Library.libPixmosa"));
    const QVariantMap settings { { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) },
                                 { QStringLiteral("PackageLoaction "), library },
                                 { QStringLiteral("DocumentNameType"), qint64(0) },
                                 { QStringLiteral("PrefixFormat"), QStringLiteral("Shot") } };
    QVariantMap mainSettings = settings;
    mainSettings.insert(QStringLiteral("RunHelperAfterKelvanoQuit"), qint64(1));
    programtest::recordEarlierStart(mainSettings);
    programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), settings);
    {
        Program main(QStringLiteral("Pixmosa"), desktop.environment());
        ASSERT_TRUE(waitForOutput(main, kLinked)) << qPrintable(main.output());
        // Makes sure the helper holds the key before the main application goes, so that the check
        // after the quit is about keeping it and not about taking it.
        ASSERT_TRUE(waitUntilHotKeyHeld(desktop));
        ::kill(pid_t(main.process().processId()), SIGTERM);
        ASSERT_TRUE(main.waitForEnd());
        EXPECT_EQ(main.process().exitCode(), 0) << qPrintable(main.output());
    }
    ASSERT_TRUE(programtest::helperRuns()) << "the helper stays after the hand-over";
    // Looks once on purpose: the key was held before the hand-over and should not have been let go
    // in between.
    EXPECT_TRUE(isHotKeyHeld(desktop));
    const QString bundle = library + QStringLiteral("/Images/Shot.pixmosa");
    // No main application runs at this point, so a bundle that appears can only be the helper's
    // work.
    ASSERT_TRUE(pressHotKeyUntil(desktop, [&] { return QFileInfo::exists(bundle + QStringLiteral("/PixmosaDocument.xml")); }))
        << "the helper saves the capture itself";
    EXPECT_TRUE(testsupport::processEventsUntil([] { return programtest::pendingHelperCalls().isEmpty(); }))
        << "nothing waits for the main application once the capture is in the library";

    // Started only after the capture is in place, so the library it opens already has to contain
    // it.
    Program next(QStringLiteral("Pixmosa"), desktop.environment());
    ASSERT_TRUE(waitForOutput(next, kLinked)) << qPrintable(next.output());
    // This opens the database in the test's own process, through the program's own interface, and
    // looks the capture up by name; an empty key stands for no such document.
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    ASSERT_TRUE(database.openDatabase(library + QStringLiteral("/Database/PixmosaDatabase.db")));
    EXPECT_FALSE(database.documentKeyForDocumentWithName(QStringLiteral("Shot")).isEmpty())
        << "the library the main application opens holds the capture";
    // The interface is shared by the whole process, so an open database would stay with it after
    // this test.
    database.closeDatabase();
}
