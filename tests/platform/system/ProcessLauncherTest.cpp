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
    return QFile::exists(path);
}

// The id of a process that has ended and been reaped.
qint64 endedProcessId()
{
    QProcess done;
    done.start(QStringLiteral("true"), {});
    EXPECT_TRUE(done.waitForFinished());
    return done.processId() ? done.processId() : qint64(::getpid()) + 100000;
}

} // namespace

TEST(ProcessLauncher, StartsTheProgramOnceTheProcessHasEndedWithItsArgumentsAsGiven)
{
    QProcess running;
    running.start(QStringLiteral("sleep"), { QStringLiteral("0.6") });
    ASSERT_TRUE(running.waitForStarted());
    // A name that a shell would take apart if it ever read it as script.
    const QString marker = home() + QStringLiteral("/started; touch $(echo x) 'now'");

    const qint64 pid = running.processId();
    ASSERT_TRUE(ProcessLauncher::startAfterProcessEnds(pid, QStringLiteral("touch"), { marker }).isNull());
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker)) << "started while the process still ran";

    running.waitForFinished();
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
    const QString script = QStringLiteral("ls /proc/$$/fd > \"$1.part\" && mv \"$1.part\" \"$1\"");
    const auto error = ProcessLauncher::startAfterProcessEnds(
        endedProcessId(), QStringLiteral("sh"), { QStringLiteral("-c"), script, QStringLiteral("sh"), listing });
    ::close(leaked);
    ASSERT_TRUE(error.isNull()) << qPrintable(error.localizedDescription());

    ASSERT_TRUE(waitForFile(listing, 5000));
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList descriptors = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(descriptors.contains(QStringLiteral("2"))) << qPrintable(descriptors.join(u' '));
    EXPECT_FALSE(descriptors.contains(QString::number(leaked))) << qPrintable(descriptors.join(u' '));
}

TEST(ProcessLauncher, AProgramThatCannotBeFoundIsAnErrorAndNothingWaits)
{
    for (const QString &program :
         QStringList { QStringLiteral("pixmosa-no-such-program"), home() + QStringLiteral("/missing"), home() }) {
        const platform::Error error = ProcessLauncher::startAfterProcessEnds(::getpid(), program);
        EXPECT_EQ(error.domain(), platform::kProcessLauncherErrorDomain) << qPrintable(program);
        EXPECT_EQ(error.code(), platform::kProcessLauncherProgramNotFound) << qPrintable(program);
    }
}
