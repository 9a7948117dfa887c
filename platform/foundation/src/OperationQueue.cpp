/*
 * Runs operations on a queue's own thread pool or, for the main queue, on the main thread, up to a
 * set number at a time. The public methods forward to a shared core, where an operation moves from
 * mPending to mRunning once it is ready and a slot is free, then leaves through ended(), which
 * refills the slot. Whatever may let an operation start, such as an addition, a new limit, a
 * resume or a callback from an operation, leads to schedule(). One mutex guards the lists and
 * settings, and it is not held while operations run or are cancelled.
 */
#include "platform/foundation/OperationQueue.h"

#include "platform/foundation/Dispatch.h"

#include <QLoggingCategory>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcOperationQueue, "pixmosa.platform.operationqueue")

// Programs keep many small queues (one per document or per thumbnail); their idle
// threads go away soon rather than after Qt's default of half a minute.
constexpr int kIdleThreadExpiryMs = 5000;

// The floor of 1 matters: with a limit of 0, takeStartableLocked() would never start an operation.
int defaultMaxConcurrentOperationCount()
{
    return std::max(1, QThread::idealThreadCount());
}

} // namespace

namespace detail {

// The state of one queue. Operations reach it through a weak reference when they
// are cancelled or a dependency finishes; tasks on the pool use it directly, which
// is safe because shutDown() waits for every task before the queue lets go of it.
class OperationQueueCore : public std::enable_shared_from_this<OperationQueueCore>
{
public:
    explicit OperationQueueCore(bool mainThread)
        : mMainThread(mainThread), mMaxCount(mainThread ? 1 : defaultMaxConcurrentOperationCount())
    {
        if (!mMainThread) {
            mPool = std::make_unique<QThreadPool>();
            // The pool gets the same limit as the core. ended() launches a successor from a thread
            // that is still busy, so that task may wait in the pool for a moment until a thread is
            // free.
            mPool->setMaxThreadCount(mMaxCount);
            mPool->setExpiryTimeout(kIdleThreadExpiryMs);
        }
    }

    QString name() const
    {
        std::lock_guard lock(mMutex);
        return mName;
    }

    void setName(const QString &name)
    {
        std::lock_guard lock(mMutex);
        mName = name;
    }

    int maxCount() const
    {
        std::lock_guard lock(mMutex);
        return mMaxCount;
    }

    void setMaxCount(int count)
    {
        // The main queue has no pool and runs one operation at a time, so its limit stays 1.
        if (mMainThread)
            return;
        {
            std::lock_guard lock(mMutex);
            // Zero or less selects the default. Lowering the limit interrupts nothing: with four
            // running and a new limit of 2, the next operation starts when only one is left.
            mMaxCount = count < 1 ? defaultMaxConcurrentOperationCount() : count;
            mPool->setMaxThreadCount(mMaxCount);
        }
        schedule();
    }

    bool isSuspended() const
    {
        std::lock_guard lock(mMutex);
        return mSuspended;
    }

    void setSuspended(bool suspended)
    {
        {
            std::lock_guard lock(mMutex);
            // Suspending holds back pending operations only; those already in mRunning go on to
            // their end.
            mSuspended = suspended;
        }
        schedule();
    }

    int count() const
    {
        std::lock_guard lock(mMutex);
        return countLocked();
    }

    void add(std::shared_ptr<Operation> operation)
    {
        if (!operation) {
            qCWarning(lcOperationQueue) << "addOperation() refused: no operation";
            return;
        }
        // The callback holds the core weakly, so an operation that outlives its queue does not
        // keep the core alive, and a late call does nothing.
        std::weak_ptr<OperationQueueCore> weakCore = weak_from_this();
        auto reschedule = [weakCore] {
            if (const auto core = weakCore.lock())
                core->schedule();
        };
        // Attaching comes before listing, so a refused operation never enters mPending.
        if (!operation->attachToQueue(std::move(reschedule), mMainThread)) {
            qCWarning(lcOperationQueue).noquote() << "addOperation() refused by queue" << name()
                                                  << ": the operation is in a queue already or has started";
            return;
        }
        {
            std::lock_guard lock(mMutex);
            mPending.push_back(std::move(operation));
        }
        // Also covers a callback that came after attaching but before the operation was listed,
        // when schedule() could not have found it.
        schedule();
    }

    void schedule()
    {
        std::vector<std::shared_ptr<Operation>> startable;
        {
            std::lock_guard lock(mMutex);
            startable = takeStartableLocked();
        }
        launch(startable);
    }

    void cancelAll()
    {
        std::vector<std::shared_ptr<Operation>> operations;
        {
            std::lock_guard lock(mMutex);
            // Works on a copy because cancel() can call back into schedule(), which locks the same
            // non-recursive mutex. Nothing is removed here; the operations leave the lists in the
            // usual way.
            operations.assign(mPending.begin(), mPending.end());
            operations.insert(operations.end(), mRunning.begin(), mRunning.end());
        }
        for (const auto &operation : operations)
            operation->cancel();
    }

    void waitUntilEmpty()
    {
        if (mMainThread && isMainThread()) {
            // The main queue's operations need this thread's event loop, so blocking here would
            // keep them from ever running.
            runMainEventsUntil([this] { return count() == 0; });
            return;
        }
        // Pending operations count too, so on a suspended queue the wait lasts until it is
        // resumed. An operation must not wait for its own queue, as it counts as running until it
        // returns.
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return countLocked() == 0; });
    }

    // Finishes what has not started as cancelled, on this thread, and waits for the rest.
    void shutDown()
    {
        std::list<std::shared_ptr<Operation>> drained;
        {
            std::lock_guard lock(mMutex);
            // With mPending emptied first, ended() finds nothing more to start as the running
            // operations finish.
            drained.swap(mPending);
        }
        for (const auto &operation : drained) {
            operation->cancel();
            operation->runForQueue();
        }
        {
            std::unique_lock lock(mMutex);
            mChanged.wait(lock, [this] { return mRunning.empty(); });
        }
        // An empty mRunning is not enough: ended() removes the operation before it notifies and
        // launches, so its task may still be using the core.
        if (mPool)
            mPool->waitForDone();
    }

private:
    int countLocked() const { return static_cast<int>(mPending.size() + mRunning.size()); }

    // The ready operations that fit in the free slots, oldest first, now counted as running.
    std::vector<std::shared_ptr<Operation>> takeStartableLocked()
    {
        std::vector<std::shared_ptr<Operation>> startable;
        if (mSuspended)
            return startable;
        // Operations that are not ready are passed over and keep their place. With a limit of 2,
        // one running and A (not ready), B and C pending, B is taken, the loop stops at two
        // running, and A and C stay in that order.
        for (auto it = mPending.begin(); it != mPending.end() && mRunning.size() < std::size_t(mMaxCount);) {
            if ((*it)->isReady()) {
                mRunning.push_back(*it);
                startable.push_back(*it);
                it = mPending.erase(it);
            } else {
                ++it;
            }
        }
        return startable;
    }

    void launch(const std::vector<std::shared_ptr<Operation>> &operations)
    {
        for (const auto &operation : operations) {
            auto task = [this, operation] {
                operation->runForQueue();
                ended(operation);
            };
            if (mMainThread)
                dispatchMain(std::move(task));
            else
                mPool->start(std::move(task));
        }
    }

    void ended(const std::shared_ptr<Operation> &operation)
    {
        std::vector<std::shared_ptr<Operation>> startable;
        {
            std::lock_guard lock(mMutex);
            std::erase(mRunning, operation);
            startable = takeStartableLocked();
        }
        mChanged.notify_all();
        launch(startable);
    }

    const bool mMainThread;
    std::unique_ptr<QThreadPool> mPool; // none for the main queue
    mutable std::mutex mMutex;
    // Signalled when an operation has left mRunning; the waiters check the lists again themselves.
    std::condition_variable mChanged;
    QString mName;
    int mMaxCount;
    bool mSuspended = false;
    std::list<std::shared_ptr<Operation>> mPending; // in the order added
    // Includes operations handed to the pool or the main thread that have not begun yet.
    std::vector<std::shared_ptr<Operation>> mRunning;
};

} // namespace detail

OperationQueue::OperationQueue(const QString &name)
    : mCore(std::make_shared<detail::OperationQueueCore>(false))
{
    mCore->setName(name);
}

OperationQueue::OperationQueue(MainThreadTag)
    : mCore(std::make_shared<detail::OperationQueueCore>(true))
{
    mCore->setName(QStringLiteral("main"));
}

// Blocks until the running operations have ended, so a queue must not be destroyed from one of its
// own operations.
OperationQueue::~OperationQueue()
{
    mCore->shutDown();
}

OperationQueue &OperationQueue::mainQueue()
{
    // Never destroyed: operations posted to the main thread may outlive static destruction.
    static OperationQueue *const queue = new OperationQueue(MainThreadTag {});
    return *queue;
}

QString OperationQueue::name() const
{
    return mCore->name();
}

void OperationQueue::setName(const QString &name)
{
    mCore->setName(name);
}

int OperationQueue::maxConcurrentOperationCount() const
{
    return mCore->maxCount();
}

void OperationQueue::setMaxConcurrentOperationCount(int count)
{
    mCore->setMaxCount(count);
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation)
{
    mCore->add(std::move(operation));
}

std::shared_ptr<BlockOperation> OperationQueue::addOperation(std::function<void()> block)
{
    // The block may already be running or finished by the time the caller receives the operation.
    auto operation = BlockOperation::create(std::move(block));
    mCore->add(operation);
    return operation;
}

int OperationQueue::operationCount() const
{
    return mCore->count();
}

void OperationQueue::cancelAllOperations()
{
    mCore->cancelAll();
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    mCore->waitUntilEmpty();
}

bool OperationQueue::isSuspended() const
{
    return mCore->isSuspended();
}

void OperationQueue::setSuspended(bool suspended)
{
    mCore->setSuspended(suspended);
}

} // namespace platform
