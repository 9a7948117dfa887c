/*
 * Checks that a lock on a path keeps out both another process and a second holder in the same
 * process, and that it comes free however its holder ends. The other process is a helper program
 * driven over its pipes: it reports on its output that it has the lock, and is ended by closing
 * its input or by killing it.
 */
#include "platform/foundation/FileLock.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using platform::FileLock;
using namespace std::chrono_literals;

namespace {

// Another process that holds the lock on a path until it is let go or killed.
class LockHolder
{
public:
    explicit LockHolder(const QString &path)
    {
        mProcess.start(testsupport::programPath(QStringLiteral("platform_foundation_lock_holder")), { path });
    }
    ~LockHolder()
    {
        mProcess.kill();
        mProcess.waitForFinished();
    }

    bool waitUntilHeld()
    {
        // A helper that exits early ends the wait too; no "held" line can then be read, so the
        // result is false without waiting out the timeout.
        return testsupport::processEventsUntil([this] { return mProcess.canReadLine() || mProcess.state() == QProcess::NotRunning; })
            && mProcess.readLine() == "held\n";
    }
    void letGo()
    {
        mProcess.closeWriteChannel();
        mProcess.waitForFinished();
    }
    void kill()
    {
        ::kill(pid_t(mProcess.processId()), SIGKILL);
        // Only once the process is gone is its lock sure to be free, and the test asks again with
        // a timeout of 0 ms.
        mProcess.waitForFinished();
    }

private:
    QProcess mProcess;
};

TEST(FileLock, AnotherProcessesLockIsWaitedForAndFreeOnceItEndsHoweverItEnds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("guarded.lock"));
    const struct
    {
        const char *how;
        void (LockHolder::*end)();
    } endings[] = { { "let go", &LockHolder::letGo }, { "killed", &LockHolder::kill } };
    for (const auto &ending : endings) {
        SCOPED_TRACE(ending.how);
        LockHolder holder(path);
        ASSERT_TRUE(holder.waitUntilHeld());

        const auto refused = FileLock::acquire(path, 30ms);
        ASSERT_FALSE(refused);
        EXPECT_TRUE(refused.error().localizedDescription().contains(QStringLiteral("stays locked by another process")));

        (holder.*ending.end)();
        EXPECT_TRUE(FileLock::acquire(path, 0ms));
    }
}

TEST(FileLock, TwoHoldersInOneProcessTakeTurns)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("guarded.lock"));
    std::optional<FileLock> first;
    first.emplace(FileLock::acquire(path, 0ms).value());
    EXPECT_FALSE(FileLock::acquire(path, 10ms));

    std::thread letGo([&] {
        // The delay gives the main thread time to start waiting below while the first lock is
        // still held.
        std::this_thread::sleep_for(20ms);
        first.reset();
    });
    EXPECT_TRUE(FileLock::acquire(path, 10s)) << "the second holder waits for the first";
    letGo.join();
}

TEST(FileLock, AFolderThatCannotHoldTheFileIsAnError)
{
    const auto lock = FileLock::acquire(QStringLiteral("/nonexistent-folder/guarded.lock"), 0ms);
    ASSERT_FALSE(lock);
    EXPECT_TRUE(lock.error().localizedDescription().contains(QStringLiteral("could not be opened")));
}

} // namespace
