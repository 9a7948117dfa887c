// The helper's command line, as a desktop's own shortcut runs it: handed to
// the helper that runs, or carried out by a helper it starts. The captures go
// where the helper's captures go while the main application is away: into the
// library.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <sys/types.h>

namespace {

using programtest::Program;

const QString kCommandLineHelper = QStringLiteral("PixmosaHelper");
const QStringList kScreenCaptureCommand { QStringLiteral("--capture"), QStringLiteral("screen") };
// The timeouts only end a wait for what never comes.
constexpr std::chrono::seconds kCommandCaptureTime { 60 };

// The two fixtures differ only in whether a helper outlives the main application that SetUp starts
// and ends. TearDown runs before the members are destroyed, so the helpers are told to end while
// the desktop they run on still exists.
class HelperCommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.isReady());
        const QVariantMap settings { { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) },
                                     { QStringLiteral("PackageLoaction "), mLibrary },
                                     { QStringLiteral("DocumentNameType"), qint64(0) },
                                     { QStringLiteral("PrefixFormat"), QStringLiteral("Shot") } };
        QVariantMap mainSettings = settings;
        // Asked from SetUp and not from a constructor, so a derived fixture's override is the one
        // called: 1 leaves the helper running after the quit, 0 in HelperCommandLineWithoutHelper
        // lets it end too.
        mainSettings.insert(QStringLiteral("RunHelperAfterKelvanoQuit"), qint64(keepsHelperAfterQuit() ? 1 : 0));
        programtest::recordEarlierStart(mainSettings);
        programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), settings);
        // The main application makes the library, and quits.
        Program main(QStringLiteral("Pixmosa"), desktop.environment());
        // The signal has to wait for the link, or the main application could quit before there is
        // a linked helper to leave behind or take along.
        ASSERT_TRUE(main.waitForOutput(QStringLiteral("linked to the helper"))) << qPrintable(main.output());
        ::kill(pid_t(main.process().processId()), SIGTERM);
        ASSERT_TRUE(main.waitForEnd());
        ASSERT_EQ(main.process().exitCode(), 0) << qPrintable(main.output());
    }

    void TearDown() override
    {
        for (const qint64 pid : programtest::processesOfThisTest(kCommandLineHelper))
            ::kill(pid_t(pid), SIGTERM);
        // The signal only asks for the end. A helper still there when the next test starts would
        // be found by its process lists.
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
    }

    virtual bool keepsHelperAfterQuit() const { return true; }

    bool waitForCaptureInLibrary() const
    {
        // The name comes from the settings: DocumentNameType 0 with the prefix Shot gives the
        // bundle Shot.pixmosa for the first capture.
        const QString document = mLibrary + QStringLiteral("/Images/Shot.pixmosa/PixmosaDocument.xml");
        return testsupport::processEventsUntil([&] { return QFileInfo::exists(document); }, kCommandCaptureTime);
    }

    ProgramDesktop desktop;
    QTemporaryDir mPictures;
    // Built from mPictures, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const QString mLibrary = mPictures.filePath(QStringLiteral("Library.libPixmosa"));
};

class HelperCommandLineWithoutHelper : public HelperCommandLine
{
protected:
    bool keepsHelperAfterQuit() const override { return false; }
};

} // namespace

TEST_F(HelperCommandLine, ACommandIsHandedToTheRunningHelperAndTheNewProcessEndsWithSuccess)
{
    const QList<qint64> helpers = programtest::processesOfThisTest(kCommandLineHelper);
    ASSERT_EQ(helpers.size(), 1) << "the helper stays after the main application quit";

    // A word outside the five modes ends the new process with 2, the reason and the usage. The
    // helper has to come through this untouched, as the next command relies on it.
    Program refused(kCommandLineHelper, desktop.environment(), { QStringLiteral("--capture"), QStringLiteral("desk") });
    ASSERT_TRUE(refused.waitForEnd());
    EXPECT_EQ(refused.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(refused.process().exitCode(), 2);
    EXPECT_TRUE(refused.output().contains(QStringLiteral("takes one of screen|timed|area|window|menu, not \u201cdesk\u201d")))
        << qPrintable(refused.output());
    EXPECT_TRUE(refused.output().contains(QStringLiteral("Usage: PixmosaHelper --capture"))) << qPrintable(refused.output());

    Program command(kCommandLineHelper, desktop.environment(), kScreenCaptureCommand);
    ASSERT_TRUE(command.waitForEnd()) << qPrintable(command.output());
    EXPECT_EQ(command.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(command.process().exitCode(), 0) << qPrintable(command.output());
    // Compares the ids and not just their number: with {100} before, {100, 140} would mean a
    // second helper stayed, and {140} that the first was replaced.
    EXPECT_EQ(programtest::processesOfThisTest(kCommandLineHelper), helpers) << "the running helper took the command";
    // The command's process can end before the picture is written, so the file is waited for and
    // not looked up once.
    EXPECT_TRUE(waitForCaptureInLibrary()) << "the running helper saves the capture itself";
    EXPECT_TRUE(testsupport::processEventsUntil([] { return programtest::pendingHelperCalls().isEmpty(); }));
}

TEST_F(HelperCommandLineWithoutHelper, ACommandWithNoHelperRunningStartsOneThatCarriesItOut)
{
    // A helper still on its way out could be handed the command, and the process started below
    // would then end instead of serving.
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
    Program helper(kCommandLineHelper, desktop.environment(QStringLiteral("pixmosa.helper.*.info=true")), kScreenCaptureCommand);
    // The end of the process is not waited for here, unlike in the test above: this one is the
    // helper itself and runs until the signal below.
    EXPECT_TRUE(waitForCaptureInLibrary()) << qPrintable(helper.output());
    EXPECT_EQ(helper.process().state(), QProcess::Running) << "it serves on, as after the main application quit";
    EXPECT_TRUE(programtest::processesOfThisTest(QStringLiteral("Pixmosa")).isEmpty()) << "the main application stays closed";
    ::kill(pid_t(helper.process().processId()), SIGTERM);
    ASSERT_TRUE(helper.waitForEnd());
    EXPECT_EQ(helper.process().exitCode(), 0) << qPrintable(helper.output());
}
