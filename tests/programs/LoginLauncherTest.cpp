// The program the desktop starts at login, run from the build beside the
// built helper: it starts the helper when none runs in the session, leaves a
// running one alone, and says why when there is no helper to start.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/types.h>

namespace {

using programtest::Program;

const QString kLauncher = QStringLiteral("PixmosaDaemon");
const QString kLauncherLog = QStringLiteral("pixmosa.tools.launcher.info=true");
// A program built with the sanitizers on a loaded machine may take most of a minute to start.
constexpr std::chrono::seconds kMainApplicationStart { 60 };

class LoginLauncher : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(desktop.isReady()); }

    // The main application first, so that it starts no helper again; then the
    // helpers and the daemon each leaves to watch over it.
    void TearDown() override
    {
        main.reset();
        for (const QString &program : { QStringLiteral("Pixmosa"), QStringLiteral("PixmosaHelper"), QStringLiteral("PixmosaHelperDaemon") })
            for (const qint64 pid : programtest::processesOfThisTest(program))
                ::kill(pid_t(pid), SIGKILL);
        EXPECT_TRUE(testsupport::processEventsUntil([] {
            return programtest::processesOfThisTest(QStringLiteral("Pixmosa")).isEmpty() && !programtest::helperRuns();
        }));
    }

    // The launcher's whole run; its log.
    QString runLauncher()
    {
        Program launcher(kLauncher, desktop.environment(kLauncherLog));
        EXPECT_TRUE(launcher.waitForEnd()) << qPrintable(launcher.output());
        EXPECT_EQ(launcher.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(launcher.process().exitCode(), 0) << qPrintable(launcher.output());
        return launcher.output();
    }

    ProgramDesktop desktop;
    std::unique_ptr<Program> main;
};

} // namespace

TEST_F(LoginLauncher, WithNoHelperRunningStartsTheBuiltHelperAndQuits)
{
    ASSERT_FALSE(programtest::helperRuns());
    const QString log = runLauncher();
    EXPECT_TRUE(log.contains(QStringLiteral("started the helper ") + programtest::builtProgram(QStringLiteral("PixmosaHelper"))))
        << qPrintable(log);
    // The helper found no main application and started it: nothing else here starts it.
    EXPECT_TRUE(testsupport::processEventsUntil(
        [] { return !programtest::processesOfThisTest(QStringLiteral("Pixmosa")).isEmpty(); }, kMainApplicationStart));
}

TEST_F(LoginLauncher, WithTheHelperRunningStartsNone)
{
    programtest::recordEarlierStart();
    main = std::make_unique<Program>(QStringLiteral("Pixmosa"), desktop.environment());
    ASSERT_TRUE(main->waitForOutput(QStringLiteral("linked to the helper"))) << qPrintable(main->output());
    const QList<qint64> helpers = programtest::processesOfThisTest(QStringLiteral("PixmosaHelper"));
    ASSERT_FALSE(helpers.isEmpty());

    const QString log = runLauncher();
    EXPECT_TRUE(log.contains(QStringLiteral("the helper runs already"))) << qPrintable(log);
    EXPECT_FALSE(log.contains(QStringLiteral("started the helper"))) << qPrintable(log);
    EXPECT_EQ(programtest::processesOfThisTest(QStringLiteral("PixmosaHelper")), helpers);
}

// Installed without the helper beside it, the launcher fails and its log says
// which program it missed.
TEST(LoginLauncherAlone, WithoutAHelperBesideItQuitsWithAFailureAndSaysWhy)
{
    const QString bin = testsupport::currentHome().path() + QStringLiteral("/prefix/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString copy = bin + QLatin1Char('/') + kLauncher;
    ASSERT_TRUE(QFile::copy(programtest::builtProgram(kLauncher), copy));
    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    launcher.start(copy, {});
    ASSERT_TRUE(launcher.waitForFinished(60000));
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 1);
    const QString log = QString::fromLocal8Bit(launcher.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("The helper could not be started"))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("No helper program at ") + bin + QStringLiteral("/PixmosaHelper"))) << qPrintable(log);
    EXPECT_FALSE(programtest::helperRuns());
}
