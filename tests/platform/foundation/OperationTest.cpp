/*
 * Covers single operations without a queue: when start() is accepted, what main() and the
 * completion callback see, and how cancelling and waiting behave. start() runs main() and then the
 * callback on the calling thread, so most tests need no waiting; those that cancel or wait during
 * a run start the operation on a thread of its own. The order they rely on is main(), callback,
 * finished.
 */
#include "platform/foundation/Operation.h"
#include "platform/foundation/BlockOperation.h"

#include "Gate.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using foundationtests::Gate;
using platform::BlockOperation;
using platform::Operation;

namespace {

// Records how main() ran.
class RecordingOperation : public Operation
{
public:
    std::atomic<int> runs { 0 };
    std::atomic<bool> executingInMain { false };
    std::atomic<QThread *> thread { nullptr };

protected:
    void main() override
    {
        ++runs;
        executingInMain = isExecuting();
        thread = QThread::currentThread();
    }
};

// Works until it is cancelled (or ten seconds pass).
class CancellableOperation : public Operation
{
public:
    // Opened at the start of main(), so a test can cancel knowing that the run has begun.
    Gate started;
    std::atomic<bool> sawCancel { false };

protected:
    void main() override
    {
        started.open();
        for (int i = 0; i < 10000 && !isCancelled(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawCancel = isCancelled();
    }
};

TEST(Operation, StartRunsMainThenCompletionOnTheCallingThread)
{
    auto operation = std::make_shared<RecordingOperation>();
    bool finishedInCompletion = true;
    bool executingInCompletion = false;
    // Captured by reference: a copy of the pointer, stored in the operation's own callback, would
    // make the operation keep itself alive.
    operation->setCompletionCallback([&] {
        finishedInCompletion = operation->isFinished();
        executingInCompletion = operation->isExecuting();
    });
    EXPECT_TRUE(operation->isReady());
    EXPECT_FALSE(operation->isExecuting());

    operation->start();

    EXPECT_EQ(operation->runs, 1);
    EXPECT_TRUE(operation->executingInMain);
    EXPECT_EQ(operation->thread.load(), QThread::currentThread());
    EXPECT_TRUE(executingInCompletion);
    EXPECT_FALSE(finishedInCompletion); // the callback runs before the operation counts as finished
    EXPECT_TRUE(operation->isFinished());
    EXPECT_FALSE(operation->isExecuting());
    EXPECT_FALSE(operation->isCancelled());
}

TEST(Operation, StartIsRefusedBeforeDependenciesFinishAndAfterTheFirstRun)
{
    auto dependency = std::make_shared<RecordingOperation>();
    auto operation = std::make_shared<RecordingOperation>();
    operation->addDependency(dependency);
    EXPECT_FALSE(operation->isReady());

    // A refused start leaves no trace: the operation is not finished and can still be started
    // later.
    operation->start();
    EXPECT_EQ(operation->runs, 0);
    EXPECT_FALSE(operation->isFinished());

    // start() returns only once the dependency has finished, so readiness can be checked right
    // after it.
    dependency->start();
    EXPECT_TRUE(operation->isReady());
    operation->start();
    operation->start();
    EXPECT_EQ(operation->runs, 1);
}

TEST(Operation, DependencyOnItselfOrNothingIsRefused)
{
    auto operation = std::make_shared<RecordingOperation>();
    // An operation that waited for itself would never become ready.
    operation->addDependency(operation);
    operation->addDependency(nullptr);
    EXPECT_TRUE(operation->dependencies().empty());
    EXPECT_TRUE(operation->isReady());
}

TEST(Operation, CancelledBeforeStartSkipsMainButStillCompletes)
{
    auto blocker = std::make_shared<RecordingOperation>();
    auto operation = std::make_shared<RecordingOperation>();
    operation->addDependency(blocker);
    bool completed = false;
    operation->setCompletionCallback([&] { completed = true; });

    operation->cancel();
    EXPECT_TRUE(operation->isReady()); // cancelled: no longer waits for its dependency
    operation->start();

    EXPECT_EQ(operation->runs, 0);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(operation->isCancelled());
    EXPECT_TRUE(operation->isFinished());
}

TEST(Operation, CancelWhileRunningOnlySetsTheFlag)
{
    auto operation = std::make_shared<CancellableOperation>();
    std::atomic<bool> completed { false };
    operation->setCompletionCallback([&] { completed = true; });
    // start() does not return until main() has, so it needs another thread for the cancel to come
    // in the middle.
    std::thread runner([&] { operation->start(); });
    ASSERT_TRUE(operation->started.wait());
    EXPECT_TRUE(operation->isExecuting());

    operation->cancel();
    operation->waitUntilFinished();
    runner.join();
    EXPECT_TRUE(operation->sawCancel);
    EXPECT_TRUE(completed);
}

TEST(Operation, WaitUntilFinishedSeesTheCompletionsEffects)
{
    Gate gate;
    // A plain int is enough, because the callback writes it before the operation counts as
    // finished and the wait returns only after that.
    int result = 0;
    auto operation = BlockOperation::create([&] { ASSERT_TRUE(gate.wait()); });
    operation->setCompletionCallback([&] { result = 7; });
    std::thread runner([&] { operation->start(); });

    // The delay makes it likely that the wait below begins before the operation ends.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        gate.open();
    });
    operation->waitUntilFinished();
    EXPECT_TRUE(operation->isFinished());
    EXPECT_EQ(result, 7);
    runner.join();
    opener.join();
}

} // namespace
