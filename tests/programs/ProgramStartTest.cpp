// The programs are found beside this test program, in the build's bin/ folder.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace {

// Part of the start-up line that waitUntilRunning() looks for. If the programs word that line
// differently, each test that waits for it fails at its time limit.
const QString kRunningMark = QStringLiteral("runs with its bundle at");

const char *const kPrograms[] = { "Pixmosa", "PixmosaHelper" };
// Looked for by two tests in opposite ways: a helper started alone must print it, and one whose
// link cannot work must not.
const QString kStartsTheMainApplication = QStringLiteral("the main application does not run: starting it instead");

QString builtProgram(const char *name)
{
    return testsupport::programPath(QString::fromLatin1(name));
}

// Starts the program with its start-up line logged; the line, once it shows,
// tells that the program is set up and listening for signals.
class RunningProgram
{
public:
    explicit RunningProgram(const QString &path)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("pixmosa.shared.ui.info=true\npixmosa.helper.shell.info=true"));
        mProcess.setProcessEnvironment(environment);
        // Both output channels go into one stream, so the tests find a message whether it was
        // written to standard output or to standard error.
        mProcess.setProcessChannelMode(QProcess::MergedChannels);
        // The environment and the channel mode apply only to a process started after they are set.
        // A program that cannot be started shows up later, when one of the waits returns false.
        mProcess.start(path, {});
    }

    // A failed ASSERT leaves the test early, so a program still running is killed here. Waiting
    // afterwards lets QProcess collect it before mProcess is destroyed.
    ~RunningProgram()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }

    bool waitUntilRunning()
    {
        // The text is gathered over several reads, as the mark may arrive in pieces. The ten
        // seconds apply to each read and not to the whole wait; a program that ends without the
        // mark gives false.
        while (!mOutput.contains(kRunningMark)) {
            if (!mProcess.waitForReadyRead(10000))
                return false;
            mOutput += QString::fromLocal8Bit(mProcess.readAll());
        }
        return true;
    }

    bool waitForEnd()
    {
        // Call this once for each program: waitForFinished() also returns false for a process
        // already known to have ended.
        const bool ended = mProcess.waitForFinished(10000);
        // Takes what was written since the last read, so output() is complete for the checks that
        // follow, and on a timeout still helps the failure message.
        mOutput += QString::fromLocal8Bit(mProcess.readAll());
        return ended;
    }

    QProcess &process() { return mProcess; }
    const QString &output() const { return mOutput; }

private:
    QProcess mProcess;
    QString mOutput;
};

} // namespace

TEST(ProgramStart, EachProgramStartsWithItsBundleAndEndsCleanlyWhenAsked)
{
    // The helper runs only beside the main application; it is asked to end in the tests of both.
    for (const char *name : { "Pixmosa" }) {
        for (const int signal : { SIGTERM, SIGINT }) {
            // Each signal gets a fresh program, as the one before has ended.
            RunningProgram program(builtProgram(name));
            // The signal may be sent only after this. A program not yet listening would be killed
            // by the signal itself, which QProcess reports as a crash.
            ASSERT_TRUE(program.waitUntilRunning()) << name << ": " << qPrintable(program.output());
            EXPECT_TRUE(program.output().contains(QStringLiteral("/share/pixmosa/") + QString::fromLatin1(name)))
                << qPrintable(program.output());

            ::kill(pid_t(program.process().processId()), signal);
            ASSERT_TRUE(program.waitForEnd()) << name;
            // NormalExit shows that the program handled the signal and returned by itself.
            EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << name << " signal " << signal;
            EXPECT_EQ(program.process().exitCode(), 0) << name << ": " << qPrintable(program.output());
        }
    }
}

// What an export killed midway left, its hidden file beside the destination
// and its entry in the list of movies being written, is gone once the main
// application has started; the movie beside it stays.
TEST(ProgramStart, TheMainApplicationsStartRemovesWhatAKilledExportLeft)
{
    const QString folder = testsupport::pathInHome(QStringLiteral("Movies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString partial = folder + QStringLiteral("/.Export.mp4.a1B2c3.partial");
    const QString movie = folder + QStringLiteral("/Export.mp4");
    // Both files get the same contents, so only the name and the list entry tell the leftover from
    // the finished movie.
    for (const QString &path : { partial, movie }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a movie");
    }
    const QString list = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pixmosa/PartialMovies");
    ASSERT_TRUE(QDir().mkpath(list));
    const QString entry = list + QStringLiteral("/killedExport");
    // The entry is a symbolic link in the list folder that points to the partial file.
    ASSERT_TRUE(QFile::link(partial, entry));

    RunningProgram program(builtProgram("Pixmosa"));
    ASSERT_TRUE(program.waitUntilRunning()) << qPrintable(program.output());
    ::kill(pid_t(program.process().processId()), SIGTERM);
    // The files are looked at only after the program has ended, so a removal still under way at
    // the start-up line is not missed.
    ASSERT_TRUE(program.waitForEnd());
    EXPECT_FALSE(QFileInfo::exists(partial));
    // Asks for the link itself. exists() follows links and would report a leftover entry as gone
    // once its target has been removed.
    EXPECT_FALSE(QFileInfo(entry).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(movie));
}

TEST(ProgramStart, AProgramWithoutItsBundleSaysSoAndFails)
{
    // A made-up installation prefix with a bin folder only. The program looks for its bundle in
    // share/pixmosa beside bin, and nothing is put there.
    const QString bin = testsupport::currentHome().path() + QStringLiteral("/prefix/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    for (const char *name : kPrograms) {
        const QString copy = bin + QLatin1Char('/') + QString::fromLatin1(name);
        // QFile::copy() keeps the permissions, so the copy can be run.
        ASSERT_TRUE(QFile::copy(builtProgram(name), copy)) << name;
        RunningProgram program(copy);
        // Waits for the end at once and not for the start-up line, which a program without its
        // bundle does not reach.
        ASSERT_TRUE(program.waitForEnd()) << name;
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(program.process().exitCode(), EXIT_FAILURE) << name;
        EXPECT_TRUE(program.output().contains(QStringLiteral("has no bundle at %1/prefix/share/pixmosa/%2")
                                                  .arg(testsupport::currentHome().path(), QString::fromLatin1(name))))
            << qPrintable(program.output());
    }
}

TEST(ProgramStart, TheHelperStartedAloneStartsTheMainApplicationAndEnds)
{
    RunningProgram helper(builtProgram("PixmosaHelper"));
    ASSERT_TRUE(helper.waitForEnd()) << qPrintable(helper.output());
    EXPECT_EQ(helper.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.process().exitCode(), 0) << qPrintable(helper.output());
    EXPECT_TRUE(helper.output().contains(kStartsTheMainApplication)) << qPrintable(helper.output());
    // Filled by the lambda below, so the process numbers found in the last look are still at hand
    // for the clean-up.
    QList<qint64> started;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        started = programtest::processesOfThisTest(QStringLiteral("Pixmosa"));
        return !started.isEmpty();
    }));
    // The main application was started by the helper and not by this test, so no RunningProgram
    // ends it. Without this it would run on into the next test.
    for (const qint64 pid : started)
        ::kill(pid_t(pid), SIGKILL);
}

// A link that cannot work (here the private folder is open to others) would
// hide this helper from the main application it starts, which would start
// the next helper: this one says why and ends alone.
TEST(ProgramStart, AHelperWhoseLinkCannotWorkStartsNothing)
{
    const QString folder = testsupport::currentHome().runtimePath() + QStringLiteral("/pixmosa");
    // The folder is made before the helper starts, so the helper meets it with the permissions set
    // here.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Owner with full access, group and others with read and enter, which is mode 0755.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    RunningProgram helper(builtProgram("PixmosaHelper"));
    ASSERT_TRUE(helper.waitForEnd()) << qPrintable(helper.output());
    // The helper ends with 0 in this case too, so only its message tells it from a successful
    // start.
    EXPECT_EQ(helper.process().exitCode(), 0) << qPrintable(helper.output());
    EXPECT_TRUE(helper.output().contains(QStringLiteral("the helper cannot reach the main application")))
        << qPrintable(helper.output());
    EXPECT_FALSE(helper.output().contains(kStartsTheMainApplication));
    EXPECT_TRUE(programtest::processesOfThisTest(QStringLiteral("Pixmosa")).isEmpty());
}
