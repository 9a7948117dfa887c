#pragma once

#include "QFCommunicator/QFCommunicationTask.h"
#include "QFCommunicator/QFCommunicatorExport.h"

#include "platform/foundation/OperationQueue.h"

#include <memory>
#include <mutex>
#include <vector>

// Runs communication tasks on a queue of its own, as many at once as the
// machine has threads.
class QFCOMMUNICATOR_EXPORT QFCommunicationManager
{
public:
    QFCommunicationManager();

    platform::OperationQueue &communicationQueue() { return mQueue; }

    // Sets the task's completion handler and queues it.
    void addCommunicationTask(const std::shared_ptr<QFCommunicationTask> &task,
                              QFCommunicationTask::CompletionHandler completion);
    void cancelAllCommunicationTask();
    // The first task of this identifier, in the order they were queued, that
    // has not finished; null when there is none.
    std::shared_ptr<QFCommunicationTask> taskWithIdentifier(quint64 identifier);
    // Switches the log of every exchange of the process (kShouldEnableLogs).
    static void enableLogs(bool enable);

private:
    platform::OperationQueue mQueue;
    std::mutex mMutex;
    std::vector<std::weak_ptr<QFCommunicationTask>> mTasks;
};
