#pragma once

#include "platform/foundation/BlockOperation.h"
#include "platform/foundation/Operation.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform {

namespace detail {
class OperationQueueCore;
}

// Runs operations on a thread pool of its own, at most
// maxConcurrentOperationCount() at a time. Of the operations that are ready, the
// one added first starts first, so a queue with a maximum of one runs operations
// without dependencies one after another in the order they were added.
//
// A cancelled operation that has not started leaves the queue as soon as the queue
// gets to it (without waiting for its dependencies): main() does not run, its
// completion callback does. A suspended queue starts nothing, cancelled operations
// included, until it is resumed.
//
// Destroying a queue cancels the operations that have not started (they finish at
// once, on the destroying thread, with their completion callbacks) and waits for
// those that run. All members are safe to call from any thread.
class OperationQueue
{
public:
    explicit OperationQueue(const QString &name = QString());
    ~OperationQueue();
    OperationQueue(const OperationQueue &) = delete;
    OperationQueue &operator=(const OperationQueue &) = delete;

    // The queue whose operations run on the main thread, one at a time, posted to
    // its event loop. It is always serial and lives as long as the process.
    static OperationQueue &mainQueue();

    QString name() const;
    void setName(const QString &name);

    // 1 makes the queue serial. A count below 1 restores the default, the
    // machine's ideal thread count. The main queue keeps its maximum of one.
    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int count);

    // Refused, with a warning, for an operation that belongs to a queue already or
    // that has started.
    void addOperation(std::shared_ptr<Operation> operation);
    // Wraps block in a BlockOperation, adds it and returns it.
    std::shared_ptr<BlockOperation> addOperation(std::function<void()> block);

    // The operations added and not yet finished, running ones included.
    int operationCount() const;
    void cancelAllOperations();
    // Blocks until the queue is empty; also waits for operations added meanwhile.
    // Waiting for a suspended queue that holds operations never ends; waiting from
    // inside one of the queue's operations never ends either.
    void waitUntilAllOperationsAreFinished();

    bool isSuspended() const;
    void setSuspended(bool suspended);

private:
    struct MainThreadTag
    {
    };
    explicit OperationQueue(MainThreadTag);

    std::shared_ptr<detail::OperationQueueCore> mCore;
};

} // namespace platform
