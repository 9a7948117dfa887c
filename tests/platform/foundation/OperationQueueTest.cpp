/*
 * Exercises operation queues from outside: how many operations run at once, in which order, and
 * what cancelling, suspending, waiting and destroying do to the running and the waiting ones. The
 * tests hold an operation at a known point with a gate, let it record what happened in locals
 * captured by reference, and wait for it before they read the results. Main queue operations run
 * from the main thread's event loop, so the tests have to turn that loop or wait on the main
 * thread. Where something must not happen, a test can only give it a short while to go wrong.
 */
#include "platform/foundation/OperationQueue.h"

#include "Gate.h"
#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

using foundationtests::Gate;
using testsupport::processEventsUntil;
using platform::BlockOperation;
using platform::Operation;
using platform::OperationQueue;
using namespace std::chrono_literals;

namespace {

// How long a test gives a queue to start something it must not start.
constexpr auto kSettleTime = 30ms;

// Keeps what operations report, from any thread.
class Log
{
public:
    // Operations on several threads may add at once, so the vector grows only under the lock; the
    // order of the values is the order in which the callers got it.
    void add(int value)
    {
        std::lock_guard lock(mMutex);
        mValues.push_back(value);
    }

    // Hands out a copy made under the lock, so a test can compare it while operations may still be
    // adding.
    std::vector<int> values() const
    {
        std::lock_guard lock(mMutex);
        return mValues;
    }

private:
    // Mutable because values() is const and still has to lock.
    mutable std::mutex mMutex;
    std::vector<int> mValues;
};

TEST(OperationQueue, SerialQueueRunsOneAtATimeInTheOrderAdded)
{
    OperationQueue queue(QStringLiteral("serial"));
    queue.setMaxConcurrentOperationCount(1);
    Log log;
    std::atomic<int> running { 0 };
    std::atomic<bool> overlapped { false };
    // i is captured by value, since the loop may have moved on by the time an operation runs. The
    // counter reaches 2 only if a second operation begins before the first has lowered it.
    for (int i = 0; i < 50; ++i) {
        queue.addOperation([&, i] {
            if (++running > 1)
                overlapped = true;
            log.add(i);
            --running;
        });
    }
    queue.waitUntilAllOperationsAreFinished();

    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i)
        expected[i] = i;
    EXPECT_EQ(log.values(), expected);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(queue.operationCount(), 0);
    EXPECT_EQ(queue.name(), QStringLiteral("serial"));
}

TEST(OperationQueue, ConcurrencyBoundIsObserved)
{
    OperationQueue queue;
    EXPECT_EQ(queue.maxConcurrentOperationCount(), std::max(1, QThread::idealThreadCount()));
    queue.setMaxConcurrentOperationCount(3);
    Gate gate;
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int mostRunning = 0;
    for (int i = 0; i < 10; ++i) {
        queue.addOperation([&] {
            {
                std::lock_guard lock(mutex);
                // Raising the count and noting the peak happen under one lock. With ten operations
                // and a bound of 3, the peak must end at exactly 3.
                mostRunning = std::max(mostRunning, ++running);
            }
            changed.notify_all();
            EXPECT_TRUE(gate.wait());
            std::lock_guard lock(mutex);
            --running;
        });
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return running == 3; })); // really three at once
    }
    // The mutex is free during the sleep; if it were held, a fourth operation could not raise the
    // count and a broken bound would stay hidden.
    std::this_thread::sleep_for(kSettleTime);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(running, 3);
    }
    // Counts the three running operations and the seven still waiting.
    EXPECT_EQ(queue.operationCount(), 10);

    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(mostRunning, 3);

    // Zero does not stop the queue but brings back the default: the ideal thread count, and at
    // least 1.
    queue.setMaxConcurrentOperationCount(0);
    EXPECT_EQ(queue.maxConcurrentOperationCount(), std::max(1, QThread::idealThreadCount()));
}

TEST(OperationQueue, RaisingTheBoundStartsWaitingOperations)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    Gate gate;
    std::atomic<int> started { 0 };
    for (int i = 0; i < 2; ++i) {
        queue.addOperation([&] {
            ++started;
            EXPECT_TRUE(gate.wait());
        });
    }
    // The first operation holds the only slot while the gate is closed, so a second start can come
    // only from raising the bound below.
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_EQ(started, 1);
    queue.setMaxConcurrentOperationCount(2);
    EXPECT_TRUE(processEventsUntil([&] { return started == 2; }));
    gate.open();
    // The operations still read the gate as they wake; it must outlive them.
    queue.waitUntilAllOperationsAreFinished();
}

TEST(OperationQueue, DependenciesAcrossQueuesIncludingTheMainQueue)
{
    OperationQueue first(QStringLiteral("first"));
    OperationQueue second(QStringLiteral("second"));
    Gate gate;
    Log log;
    auto a = BlockOperation::create([&] {
        EXPECT_TRUE(gate.wait());
        log.add(1);
    });
    std::atomic<bool> aFinishedBeforeB { false };
    auto b = BlockOperation::create([&] {
        aFinishedBeforeB = a->isFinished();
        log.add(2);
    });
    std::atomic<QThread *> cThread { nullptr };
    auto c = BlockOperation::create([&] {
        cThread = QThread::currentThread();
        log.add(3);
    });
    // c waits for b and b for a, yet they are added in the opposite order to three queues, so the
    // log can read 1, 2, 3 only if dependencies hold across queues. They are set before the adds,
    // as an operation may start as soon as it is queued.
    b->addDependency(a);
    c->addDependency(b);
    OperationQueue::mainQueue().addOperation(c);
    second.addOperation(b);
    first.addOperation(a);

    std::this_thread::sleep_for(kSettleTime);
    // Gives c, on the main queue, its chance to run too early; without turning the event loop, the
    // check below would show nothing about it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.values().empty());
    EXPECT_FALSE(b->isExecuting());

    gate.open();
    ASSERT_TRUE(processEventsUntil([&] { return c->isFinished(); }));
    EXPECT_EQ(log.values(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_TRUE(aFinishedBeforeB);
    EXPECT_EQ(cThread.load(), QCoreApplication::instance()->thread());
}

TEST(OperationQueue, SerialQueueStartsTheFirstReadyOperation)
{
    OperationQueue blockerQueue;
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    Gate gate;
    Log log;
    auto blocker = blockerQueue.addOperation([&] { EXPECT_TRUE(gate.wait()); });
    auto waiting = BlockOperation::create([&] { log.add(1); });
    waiting->addDependency(blocker);
    queue.addOperation(waiting);
    auto ready = queue.addOperation([&] { log.add(2); });
    // Returns while the gate is still closed. A queue that held back everything behind its first,
    // unready operation would get stuck here, because the gate opens only afterwards. Hence the
    // log reads 2, then 1.
    ready->waitUntilFinished();
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(log.values(), (std::vector<int> { 2, 1 }));
}

TEST(OperationQueue, CancelledBeforeStartNeverRunsMainButCompletes)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    Gate gate;
    // Takes the only slot until the gate opens, so the two operations below are still waiting when
    // the cancel comes.
    queue.addOperation([&] { EXPECT_TRUE(gate.wait()); });
    std::atomic<bool> ran { false };
    std::atomic<bool> completed { false };
    auto cancelled = BlockOperation::create([&] { ran = true; });
    cancelled->setCompletionCallback([&] { completed = true; });
    std::atomic<bool> dependentRan { false };
    auto dependent = BlockOperation::create([&] { dependentRan = true; });
    dependent->addDependency(cancelled);
    queue.addOperation(cancelled);
    queue.addOperation(dependent);

    cancelled->cancel();
    gate.open();
    queue.waitUntilAllOperationsAreFinished();

    EXPECT_FALSE(ran);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(cancelled->isFinished());
    EXPECT_TRUE(cancelled->isCancelled());
    EXPECT_TRUE(dependentRan); // a cancelled dependency counts as finished
}

TEST(OperationQueue, CancelledOperationDoesNotWaitForItsDependencies)
{
    OperationQueue held;
    // A suspended queue gives a dependency that does not finish by itself, so only the cancel can
    // let the operation go.
    held.setSuspended(true);
    auto neverStarted = held.addOperation([] {});
    OperationQueue queue;
    std::atomic<bool> ran { false };
    auto operation = BlockOperation::create([&] { ran = true; });
    operation->addDependency(neverStarted);
    queue.addOperation(operation);
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_FALSE(operation->isFinished());

    operation->cancel();
    operation->waitUntilFinished();
    EXPECT_FALSE(ran);
    // Cancelled first, the empty operation finishes without running when the queue resumes.
    held.cancelAllOperations();
    held.setSuspended(false);
}

TEST(OperationQueue, CancelAllCancelsPendingAndFlagsRunning)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    std::atomic<bool> sawCancel { false };
    // A running operation that watches its flag, then five waiting behind it.
    std::shared_ptr<BlockOperation> running;
    Gate runningStarted;
    // The lambda reads running, so the variable exists before it is assigned; captured by
    // reference, it does not make the operation own itself. The loop ends after some ten seconds
    // even if the cancel is lost, so the test fails rather than hangs.
    running = BlockOperation::create([&] {
        runningStarted.open();
        for (int i = 0; i < 10000 && !running->isCancelled(); ++i)
            std::this_thread::sleep_for(1ms);
        sawCancel = running->isCancelled();
    });
    queue.addOperation(running);
    std::atomic<int> pendingRuns { 0 };
    std::atomic<int> pendingCompletions { 0 };
    for (int i = 0; i < 5; ++i) {
        auto pending = queue.addOperation([&] { ++pendingRuns; });
        // Setting the callback after the add works only because the operation ahead keeps the
        // single slot until it is cancelled; on a free queue this one could have run already.
        pending->setCompletionCallback([&] { ++pendingCompletions; });
    }
    // Without this wait the cancel could come before the first operation starts; its body would be
    // skipped and sawCancel stay false.
    ASSERT_TRUE(runningStarted.wait());

    queue.cancelAllOperations();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(pendingRuns, 0);
    EXPECT_EQ(pendingCompletions, 5);
}

TEST(OperationQueue, SuspendedQueueStartsNothingUntilResumed)
{
    OperationQueue queue;
    Gate gate;
    std::atomic<bool> runningFinished { false };
    queue.addOperation([&] {
        EXPECT_TRUE(gate.wait());
        runningFinished = true;
    });
    EXPECT_TRUE(processEventsUntil([&] { return queue.operationCount() == 1; }));
    queue.setSuspended(true);
    EXPECT_TRUE(queue.isSuspended());
    std::atomic<int> runs { 0 };
    for (int i = 0; i < 4; ++i)
        queue.addOperation([&] { ++runs; });
    gate.open(); // an operation that was running goes on
    EXPECT_TRUE(processEventsUntil([&] { return runningFinished.load(); }));
    // runningFinished is set inside the operation, before the queue has counted it off, so the
    // settle time also lets the count fall from 5 to 4.
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(queue.operationCount(), 4);

    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(runs, 4);
}

TEST(OperationQueue, WaitingCoversOperationsAddedByOperations)
{
    OperationQueue queue;
    std::atomic<int> depth { 0 };
    // Captured by reference so that it can add itself again. Runs 1 to 19 each add the next; run
    // 20 finds 20 < 20 false and stops. Each add comes from an operation that is still running, so
    // the queue is not empty before the last one ends.
    std::function<void()> step = [&] {
        if (++depth < 20)
            queue.addOperation(step);
    };
    queue.addOperation(step);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(depth, 20);
}

TEST(OperationQueue, MainQueueRunsOnTheMainThreadAndCanBeWaitedForThere)
{
    OperationQueue &mainQueue = OperationQueue::mainQueue();
    EXPECT_EQ(&mainQueue, &OperationQueue::mainQueue());
    // The request for 4 has no effect: the main queue stays serial, as its operations share one
    // thread.
    mainQueue.setMaxConcurrentOperationCount(4);
    EXPECT_EQ(mainQueue.maxConcurrentOperationCount(), 1);

    // These need no lock, because the operations that fill them and the code that reads them run
    // on the main thread.
    std::vector<QThread *> threads;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        mainQueue.addOperation([&, i] {
            threads.push_back(QThread::currentThread());
            order.push_back(i);
        });
    }
    EXPECT_TRUE(order.empty()); // posted, not run inline
    auto last = mainQueue.addOperation([] {});
    last->waitUntilFinished(); // handles main-thread events meanwhile
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2 }));

    // Added from a worker, waited for on the main thread.
    std::atomic<QThread *> workerAdded { nullptr };
    // Joining the worker first makes sure the operation is in the queue before the wait below
    // begins.
    std::thread([&] { mainQueue.addOperation([&] { workerAdded = QThread::currentThread(); }); }).join();
    mainQueue.waitUntilAllOperationsAreFinished();
    threads.push_back(workerAdded);
    for (QThread *thread : threads)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

TEST(OperationQueue, WorkerCanWaitForAMainQueueOperation)
{
    auto operation = OperationQueue::mainQueue().addOperation([] {});
    std::atomic<bool> waited { false };
    std::thread worker([&] {
        operation->waitUntilFinished();
        waited = true;
    });
    // The operation can run only while this thread turns the event loop; joining the worker first
    // would leave each thread waiting for the other.
    EXPECT_TRUE(processEventsUntil([&] { return waited.load(); }));
    worker.join();
}

TEST(OperationQueue, AddingAnOperationTwiceOrAfterItRanIsRefused)
{
    OperationQueue first;
    OperationQueue second;
    std::atomic<int> runs { 0 };
    auto operation = BlockOperation::create([&] { ++runs; });
    first.addOperation(operation);
    // Both the second add to the same queue and the add to another one are ignored: three adds,
    // one run.
    first.addOperation(operation);
    second.addOperation(operation);
    first.waitUntilAllOperationsAreFinished();
    second.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(runs, 1);

    auto ranAlone = BlockOperation::create([&] { ++runs; });
    // start() runs the body at once on this thread, taking runs to 2. The queue then refuses the
    // finished operation and the null pointer after it, so its count stays 0.
    ranAlone->start();
    first.addOperation(ranAlone);
    first.addOperation(std::shared_ptr<Operation>());
    EXPECT_EQ(first.operationCount(), 0);
    EXPECT_EQ(runs, 2);

    operation->start(); // belongs to a queue and has run: refused
    EXPECT_EQ(runs, 2);
}

TEST(OperationQueue, DestructionCancelsPendingAndWaitsForRunning)
{
    // Declared outside the block because the operations and callbacks still use these while the
    // queue's destructor runs.
    Gate gate;
    std::atomic<bool> runningFinished { false };
    std::atomic<int> pendingRuns { 0 };
    std::atomic<int> pendingCompletions { 0 };
    std::vector<std::shared_ptr<BlockOperation>> pending;
    std::shared_ptr<BlockOperation> running;
    std::thread opener;
    {
        OperationQueue queue;
        queue.setMaxConcurrentOperationCount(1);
        Gate started;
        running = queue.addOperation([&] {
            started.open();
            EXPECT_TRUE(gate.wait());
            std::this_thread::sleep_for(5ms);
            runningFinished = true;
        });
        for (int i = 0; i < 3; ++i) {
            pending.push_back(queue.addOperation([&] { ++pendingRuns; }));
            pending.back()->setCompletionCallback([&] { ++pendingCompletions; });
        }
        ASSERT_TRUE(started.wait());
        // Opening the gate a little later from another thread lets the destructor begin while the
        // three pending operations still wait. Opened here first, it would free the slot and they
        // could run before being cancelled. The 5 ms sleep inside the operation exposes a
        // destructor that does not wait.
        opener = std::thread([&] {
            std::this_thread::sleep_for(10ms);
            gate.open();
        });
    }
    EXPECT_TRUE(runningFinished);
    EXPECT_FALSE(running->isCancelled());
    EXPECT_EQ(pendingRuns, 0);
    EXPECT_EQ(pendingCompletions, 3);
    for (const auto &operation : pending)
        EXPECT_TRUE(operation->isFinished() && operation->isCancelled());
    opener.join();
}

TEST(OperationQueue, OperationsCanTurnAnEventLoopOnTheirThread)
{
    // Work that schedules timers and calls on its own thread and turns the event
    // loop until they have run, as request operations do.
    OperationQueue queue;
    std::atomic<bool> timerFired { false };
    auto operation = queue.addOperation([&] {
        QEventLoop loop;
        QTimer::singleShot(5ms, &loop, [&] {
            timerFired = true;
            // The queued call is a second event for the same loop, so exec() returns only if both
            // timers and posted calls are delivered on the worker thread.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
    });
    operation->waitUntilFinished();
    EXPECT_TRUE(timerFired);
}

TEST(OperationQueue, ManyThreadsAddingAndCancellingAtOnce)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(4);
    std::atomic<int> finished { 0 };
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&] {
            std::vector<std::shared_ptr<BlockOperation>> mine;
            for (int i = 0; i < 200; ++i) {
                auto operation = BlockOperation::create([] {});
                // Callback and dependency are set before the add, because here a slot may be free
                // and the operation could run at once.
                operation->setCompletionCallback([&] { ++finished; });
                if (!mine.empty())
                    operation->addDependency(mine.back());
                queue.addOperation(operation);
                mine.push_back(operation);
                // Cancels i = 0, 7, ..., 196, which is 29 in each thread and 116 altogether.
                // Cancelled operations still report completion, so the total stays 4 * 200 = 800.
                if (i % 7 == 0)
                    operation->cancel();
            }
        });
    }
    // Joined before the wait, so that no operation can be added after the queue was found empty.
    for (auto &producer : producers)
        producer.join();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(finished, 800);
}

} // namespace
