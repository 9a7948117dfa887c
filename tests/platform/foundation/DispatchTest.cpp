/*
 * Checks handing work to the main thread: queued, waited for, or delayed, and the check that code
 * runs there. Queued blocks run only while the main thread processes events, so the tests start
 * the work and then spin the loop with processEventsUntil. The thread check has two versions of
 * its test, as release builds warn and debug builds abort.
 */
#include "platform/foundation/Dispatch.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using testsupport::processEventsUntil;
using namespace std::chrono_literals;

namespace {

QThread *mainThread()
{
    return QCoreApplication::instance()->thread();
}

TEST(Dispatch, MainThreadIsTheApplicationThread)
{
    EXPECT_TRUE(platform::isMainThread());
    bool onWorker = true;
    // Joined at once, so the result is written before it is read.
    std::thread([&] { onWorker = platform::isMainThread(); }).join();
    EXPECT_FALSE(onWorker);
}

TEST(Dispatch, DispatchMainRunsLaterInOrderEvenOnTheMainThread)
{
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        platform::dispatchMain([&order, i] { order.push_back(i); });
    // Still empty, because dispatchMain queues even when called on the main thread.
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(processEventsUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2 }));
}

TEST(Dispatch, DispatchMainFromWorkersRunsOnTheMainThread)
{
    // Keeps the list intact even if blocks wrongly ran on several workers at once, so that the
    // test fails on its checks.
    std::mutex mutex;
    std::vector<QThread *> threads;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            platform::dispatchMain([&] {
                std::lock_guard lock(mutex);
                threads.push_back(QThread::currentThread());
            });
        });
    }
    // The workers can finish before any event is processed, since dispatchMain does not wait for
    // its block.
    for (auto &worker : workers)
        worker.join();
    ASSERT_TRUE(processEventsUntil([&] {
        std::lock_guard lock(mutex);
        return threads.size() == 4;
    }));
    for (QThread *thread : threads)
        EXPECT_EQ(thread, mainThread());
}

TEST(Dispatch, DispatchMainSyncRunsAtOnceOnMainAndBlocksWorkersUntilRun)
{
    bool ranInline = false;
    platform::dispatchMainSync([&] { ranInline = true; });
    EXPECT_TRUE(ranInline);

    std::atomic<bool> workerDone { false };
    bool sawEffect = false;
    QThread *ranOn = nullptr;
    int value = 0;
    std::thread worker([&] {
        platform::dispatchMainSync([&] {
            ranOn = QThread::currentThread();
            value = 42;
        });
        sawEffect = value == 42; // the block has run when the call returns
        workerDone = true;
    });
    // Events have to be processed before the join: the worker is blocked until the main thread
    // runs its block, so joining first would deadlock.
    ASSERT_TRUE(processEventsUntil([&] { return workerDone.load(); }));
    worker.join();
    EXPECT_TRUE(sawEffect);
    EXPECT_EQ(ranOn, mainThread());
}

TEST(Dispatch, DispatchAfterWaitsForTheDelayOnTheMainThread)
{
    QElapsedTimer clock;
    clock.start();
    // -1 stands for "not run yet", as 0 could be a real time.
    std::atomic<qint64> mainAfter { -1 };
    std::atomic<qint64> workerAfter { -1 };
    std::atomic<QThread *> workerRanOn { nullptr };
    platform::dispatchAfter(40ms, [&] { mainAfter = clock.elapsed(); });
    // This thread ends long before the 40 ms are over, so the delay must not depend on its living
    // on.
    std::thread([&] {
        platform::dispatchAfter(40ms, [&] {
            workerRanOn = QThread::currentThread();
            workerAfter = clock.elapsed();
        });
    }).join();
    bool negativeRan = false;
    // A negative delay counts as already over, but the block is still queued, not run inline.
    platform::dispatchAfter(-5ms, [&] { negativeRan = true; });
    EXPECT_FALSE(negativeRan);

    ASSERT_TRUE(processEventsUntil([&] { return mainAfter >= 0 && workerAfter >= 0 && negativeRan; }));
    // One below the 40 asked for, so a run measured as 39 whole milliseconds passes.
    EXPECT_GE(mainAfter.load(), 39);
    EXPECT_GE(workerAfter.load(), 39);
    EXPECT_EQ(workerRanOn.load(), mainThread());
}

void mainThreadOnlyWork()
{
    PLATFORM_ASSERT_MAIN_THREAD();
}

// A second call site, to show that warnings are counted per site.
void otherMainThreadOnlyWork()
{
    PLATFORM_ASSERT_MAIN_THREAD();
}

#ifdef QT_NO_DEBUG

TEST(Dispatch, MainThreadCheckWarnsOncePerCallSiteInReleaseBuilds)
{
    QStringList warnings;
    {
        const testsupport::LogCapture log;
        mainThreadOnlyWork(); // on the main thread: silent
        std::thread([] {
            for (int i = 0; i < 3; ++i) {
                mainThreadOnlyWork();
                otherMainThreadOnlyWork();
            }
        }).join();
        warnings = log.messages(QtWarningMsg);
    }

    // Six calls off the main thread, three for each function, leave two warnings.
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.at(0).contains(QStringLiteral("mainThreadOnlyWork")));
    EXPECT_TRUE(warnings.at(0).contains(QStringLiteral("must be called on the main thread")));
    EXPECT_TRUE(warnings.at(1).contains(QStringLiteral("otherMainThreadOnlyWork")));
}

#else

TEST(DispatchDeathTest, MainThreadCheckFailsInDebugBuilds)
{
    mainThreadOnlyWork();
    // The death test runs its statement in a child process, so the abort does not end this
    // program.
    EXPECT_DEATH(std::thread([] { otherMainThreadOnlyWork(); }).join(), "must be called on the main thread");
}

#endif

} // namespace
