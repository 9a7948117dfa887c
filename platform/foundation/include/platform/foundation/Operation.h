#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace detail {
class OperationQueueCore;
}

// One unit of work, run once, either by an OperationQueue or directly by start().
// Subclasses put the work in main(); work that takes long should look at
// isCancelled() now and then and return early.
//
// Life cycle: pending -> executing -> finished. An operation that is cancelled
// before it starts never runs main(), but it still finishes the usual way: its
// completion callback runs, it counts as finished, and operations that depend on
// it may start. Cancelling a running operation only sets the flag.
//
// Operations are shared between threads and queues through std::shared_ptr; all
// members are safe to call from any thread.
class Operation : public std::enable_shared_from_this<Operation>
{
public:
    Operation() = default;
    virtual ~Operation() = default;
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;

    // Runs the operation on the calling thread and returns when it has finished.
    // Refused, with a warning, for an operation that belongs to a queue, that has
    // already started, or whose dependencies have not finished.
    void start();

    // Asks the operation to stop. Also lets a pending operation leave its queue
    // without waiting for its dependencies.
    void cancel();

    bool isCancelled() const { return mCancelled; }
    // True while main() or the completion callback runs.
    bool isExecuting() const { return mState == State::Executing; }
    bool isFinished() const { return mState == State::Finished; }
    // True when the operation may start: cancelled, or every dependency finished.
    bool isReady() const;

    // Runs once, after main() (or in its place, when cancelled before the start),
    // on the same thread and before the operation counts as finished, so anyone
    // waiting for the operation sees the callback's effects.
    void setCompletionCallback(std::function<void()> callback);

    // The operation starts only once dependency has finished; dependencies may
    // belong to other queues. Add dependencies before the operation starts. An
    // operation never finishes when its dependencies form a cycle.
    void addDependency(std::shared_ptr<Operation> dependency);
    std::vector<std::shared_ptr<Operation>> dependencies() const;

    // Blocks until the operation has finished. On the main thread, waiting for an
    // operation of the main queue goes on handling main-thread events meanwhile.
    void waitUntilFinished();

protected:
    // The work. Runs at most once, on the thread of the queue (or of start()).
    virtual void main() = 0;

private:
    friend class detail::OperationQueueCore;
    enum class State { Pending,
                       Executing,
                       Finished };

    // Claims the operation for a queue; false when it already has one or has started.
    bool attachToQueue(std::function<void()> reschedule, bool mainThreadQueue);
    // Called once by the owning queue.
    void runForQueue();
    // Runs main() unless cancelled, then the completion callback, then finishes.
    void execute();
    void finish();
    void tellQueue() const;

    mutable std::mutex mMutex;
    std::condition_variable mFinished;
    std::atomic<State> mState { State::Pending };
    std::atomic<bool> mCancelled { false };
    std::vector<std::shared_ptr<Operation>> mDependencies;
    std::vector<std::weak_ptr<Operation>> mDependents;
    std::function<void()> mCompletion;
    // Set by the queue that owns the operation: asks it to look for work to start.
    std::function<void()> mReschedule;
    bool mInQueue = false;
    bool mOnMainThreadQueue = false;
};

} // namespace platform
