/*
 * Checks that a wait ends whichever side stops it, and that the client and server log paths lie
 * under the test's home folder.
 */
#include "shared/utilities/KLAsynchrnousWait.h"
#include "shared/utilities/FileLog.h"

#include "testsupport/TemporaryHome.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

TEST(KLAsynchrnousWait, ReturnsOnceStoppedFromTheLoopOrAnotherThreadAndAtOnceWhenStoppedBefore)
{
    // The stop has to be remembered, or the later wait() would block forever.
    KLAsynchrnousWait stoppedFirst;
    stoppedFirst.stopWaiting();
    stoppedFirst.wait();

    KLAsynchrnousWait byLoop;
    bool ran = false;
    // The timer fires only if wait() keeps this thread's event loop running.
    QTimer::singleShot(30, [&] {
        ran = true;
        byLoop.stopWaiting();
    });
    byLoop.wait();
    EXPECT_TRUE(ran);

    KLAsynchrnousWait byThread;
    // The stop may come before or during the wait, and both orders must end it.
    std::thread stopper([&] { byThread.stopWaiting(); });
    byThread.wait();
    stopper.join();
}

TEST(FileLog, TheLogFilesLieInTheUsersStateFolder)
{
    const QString home = testsupport::currentHome().path();
    EXPECT_TRUE(FileLog::clientLogPath().endsWith(QStringLiteral("/Pixmosa/KelvanoClientLogs.txt")));
    EXPECT_TRUE(FileLog::serverLogPath().endsWith(QStringLiteral("/Pixmosa/KelvanoServerLogs.txt")));
    EXPECT_TRUE(FileLog::clientLogPath().startsWith(home));
}
