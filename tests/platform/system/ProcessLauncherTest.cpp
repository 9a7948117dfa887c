/*
 * Starts real programs, at once or after another process has ended, and checks when they run, what
 * they inherit and where their output goes. The launcher hands back just an error value, so the
 * tests learn of a program's work through files it leaves in the home folder, which they poll for.
 * Scripts that write text into such a file fill a .part file and rename it, so that a poll cannot
 * catch it half written. For output, a helper puts a pipe in place of this process's standard
 * error while the program is started.
 */
#include "platform/system/ProcessLauncher.h"

#include "testsupport/TemporaryHome.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using platform::ProcessLauncher;

namespace {

QString home()
{
    return testsupport::currentHome().path();
}

bool waitForFile(const QString &path, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    // Looks once more after the loop, so a file that appeared during the last sleep still counts.
    return QFile::exists(path);
}

// The id of a process that has ended and been reaped.
qint64 endedProcessId()
{
    QProcess done;
    done.start(QStringLiteral("true"), {});
    EXPECT_TRUE(done.waitForFinished());
    // QProcess answers 0 once its process has finished; a number far above this process's own id
    // is then used instead.
    return done.processId() ? done.processId() : qint64(::getpid()) + 100000;
}

} // namespace

TEST(ProcessLauncher, StartsTheProgramOnceTheProcessHasEndedWithItsArgumentsAsGiven)
{
    QProcess running;
    // Outlasts the 200 ms pause below by some 400 ms, so the marker's absence is checked while
    // sleep still runs.
    running.start(QStringLiteral("sleep"), { QStringLiteral("0.6") });
    ASSERT_TRUE(running.waitForStarted());
    // A name that a shell would take apart if it ever read it as script.
    const QString marker = home() + QStringLiteral("/started; touch $(echo x) 'now'");

    // Has to be read now, since processId() falls back to 0 when the process has finished.
    const qint64 pid = running.processId();
    ASSERT_TRUE(ProcessLauncher::startAfterProcessEnds(pid, QStringLiteral("touch"), { marker }).isNull());
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker)) << "started while the process still ran";

    // Also reaps the process, whose id would otherwise remain taken by a zombie.
    running.waitForFinished();
    // The text after the last slash is one odd file name, so this file exists only if the argument
    // arrived in one piece.
    EXPECT_TRUE(waitForFile(marker, 5000));
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/x")));
}

TEST(ProcessLauncher, StartsAtOnceWhenTheProcessHasEndedAlready)
{
    const QString marker = home() + QStringLiteral("/started");
    ASSERT_TRUE(ProcessLauncher::startAfterProcessEnds(endedProcessId(), QStringLiteral("/usr/bin/touch"), { marker })
                    .isNull());
    EXPECT_TRUE(waitForFile(marker, 5000));
}

TEST(ProcessLauncher, TheStartedProgramInheritsNoOpenFiles)
{
    // A descriptor without close-on-exec, as a library might leave one, numbered
    // clear of those the shell opens for itself.
    const int leaked = ::fcntl(STDOUT_FILENO, F_DUPFD, 500);
    ASSERT_GE(leaked, 500);
    const QString listing = home() + QStringLiteral("/descriptors");
    // $$ is the id of the started shell, so it lists its own descriptors. The word after the
    // script becomes $0 and the listing's path $1.
    const QString script = QStringLiteral("ls /proc/$$/fd > \"$1.part\" && mv \"$1.part\" \"$1\"");
    const auto error = ProcessLauncher::startAfterProcessEnds(
        endedProcessId(), QStringLiteral("sh"), { QStringLiteral("-c"), script, QStringLiteral("sh"), listing });
    ::close(leaked);
    ASSERT_TRUE(error.isNull()) << qPrintable(error.localizedDescription());

    ASSERT_TRUE(waitForFile(listing, 5000));
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList descriptors = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Finding standard error proves that the listing has content; without this, an empty one would
    // pass the next check.
    EXPECT_TRUE(descriptors.contains(QStringLiteral("2"))) << qPrintable(descriptors.join(u' '));
    EXPECT_FALSE(descriptors.contains(QString::number(leaked))) << qPrintable(descriptors.join(u' '));
}

TEST(ProcessLauncher, AProgramThatCannotBeFoundIsAnErrorAndNothingWaits)
{
    // A bare name that the search path lacks, a path where nothing exists, and a folder, which
    // exists but cannot be run.
    for (const QString &program :
         QStringList { QStringLiteral("pixmosa-no-such-program"), home() + QStringLiteral("/missing"), home() }) {
        // The process waited for is this one, which cannot end during the call, so the error must
        // come before any waiting.
        const platform::Error error = ProcessLauncher::startAfterProcessEnds(::getpid(), program);
        EXPECT_EQ(error.domain(), platform::kProcessLauncherErrorDomain) << qPrintable(program);
        EXPECT_EQ(error.code(), platform::kProcessLauncherProgramNotFound) << qPrintable(program);
    }
}

namespace {

// This process's standard error as a pipe while sh starts with the
// arguments; what the started program wrote there until it ended. The reader
// goes at once when readerStays is false.
QByteArray errorOutputOfStartedShell(const QStringList &arguments, ProcessLauncher::OutputChannels output,
                                     bool readerStays = true)
{
    int channel[2];
    // Close-on-exec keeps both ends from the started program. The copy that dup2 puts on standard
    // error lacks the flag and is the one it may inherit.
    EXPECT_EQ(::pipe2(channel, O_CLOEXEC), 0);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(channel[1], STDERR_FILENO);
    ::close(channel[1]);
    const platform::Error error = ProcessLauncher::start(QStringLiteral("sh"), arguments, output);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Checked after standard error is back in place, so that a failure message does not end up in
    // the pipe.
    EXPECT_TRUE(error.isNull()) << qPrintable(error.localizedDescription());
    QByteArray written;
    char buffer[256];
    ssize_t count = 0;
    // read() returns 0 when the last write end is closed. This process has closed its own by now,
    // so the loop ends once no started program holds one.
    while (readerStays && (count = ::read(channel[0], buffer, sizeof buffer)) > 0)
        written.append(buffer, count);
    ::close(channel[0]);
    return written;
}

} // namespace

TEST(ProcessLauncher, AStartedProgramWritesWhereThisProcessDoesOnlyWhenItSharesTheOutput)
{
    using Output = ProcessLauncher::OutputChannels;
    const QStringList script { QStringLiteral("-c"), QStringLiteral("echo diagnostics >&2") };
    EXPECT_EQ(errorOutputOfStartedShell(script, Output::Shared), QByteArray("diagnostics\n"));
    // The same script now yields nothing, and the read still ends, as the program holds no write
    // end of the pipe.
    EXPECT_EQ(errorOutputOfStartedShell(script, Output::Discarded), QByteArray());
}

TEST(ProcessLauncher, AProgramSharingTheOutputOutlivesItsReader)
{
    // The program writes after the reader went, then leaves a mark: a broken
    // pipe is an error it sees, not its end.
    const QString marker = home() + QStringLiteral("/went-on");
    // $0 is the marker here, being the first word after the script. The sleep leaves time for the
    // reader to close, and $? is the exit status of the late echo.
    const QString script = QStringLiteral("sleep 0.3; echo late >&2; echo $? > \"$0.part\" && mv \"$0.part\" \"$0\"");
    errorOutputOfStartedShell({ QStringLiteral("-c"), script, marker }, ProcessLauncher::OutputChannels::Shared, false);
    ASSERT_TRUE(waitForFile(marker, 5000));
    QFile status(marker);
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    // With the default action for SIGPIPE the shell would die in the echo and leave no marker; a
    // status other than 0 shows that it saw the failure and went on.
    EXPECT_NE(status.readAll().trimmed(), QByteArray("0")) << "the write failed";
}
