/*
 * Checks a relaunch with real processes: a short sleep plays the program that is ending and touch
 * the one to start, so a marker file shows both when the start came and whether the argument
 * arrived unchanged.
 */
#include "shared/defaults/KLApplicationRelauncher.h"

#include "testsupport/TemporaryHome.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

bool waitForFile(const QString &path, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return QFile::exists(path);
}

} // namespace

TEST(KLApplicationRelauncher, StartsTheProgramOnceTheProcessHasEndedWithItsArgumentsAsGiven)
{
    QProcess running;
    running.start(QStringLiteral("sleep"), { QStringLiteral("0.6") });
    ASSERT_TRUE(running.waitForStarted());
    // A name that a shell would take apart if it ever read it as script.
    const QString marker = testsupport::currentHome().path() + QStringLiteral("/started; touch $(echo x) 'now'");

    ASSERT_TRUE(KLApplicationRelauncher::relaunchAfterExit(running.processId(), QStringLiteral("touch"), { marker }));
    // 200 ms falls well inside the 0.6 second sleep, so a marker found here would mean the start
    // did not wait.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker)) << "started while the process still ran";

    running.waitForFinished();
    EXPECT_TRUE(waitForFile(marker, 5000));
    EXPECT_FALSE(QFile::exists(testsupport::currentHome().path() + QStringLiteral("/x")));
}
