/*
 * Queues tasks and keeps a list of weak references beside the queue, so that a task can be found
 * by its identifier without the list keeping it alive. The mutex guards that list alone; the queue
 * is called outside it.
 */
#include "QFCommunicator/QFCommunicationManager.h"

#include "QFCommunicator/QFCommunicatorErrors.h"

#include <algorithm>

QFCommunicationManager::QFCommunicationManager() : mQueue(QStringLiteral("QFCommunicationManager")) {}

void QFCommunicationManager::addCommunicationTask(const std::shared_ptr<QFCommunicationTask> &task,
                                                  QFCommunicationTask::CompletionHandler completion)
{
    // The handler must be in place before addOperation(), after which the task may run on another
    // thread at any moment.
    task->setCompletionHandler(std::move(completion));
    {
        std::lock_guard lock(mMutex);
        // Sweeping at each addition keeps the list from growing with every task ever queued.
        std::erase_if(mTasks, [](const std::weak_ptr<QFCommunicationTask> &known) {
            const auto held = known.lock();
            return !held || held->isFinished();
        });
        mTasks.push_back(task);
    }
    mQueue.addOperation(task);
}

void QFCommunicationManager::cancelAllCommunicationTask() { mQueue.cancelAllOperations(); }

std::shared_ptr<QFCommunicationTask> QFCommunicationManager::taskWithIdentifier(quint64 identifier)
{
    std::lock_guard lock(mMutex);
    for (const std::weak_ptr<QFCommunicationTask> &known : mTasks) {
        const auto task = known.lock();
        if (task && !task->isFinished() && task->taskIdentifier() == identifier)
            return task;
    }
    return nullptr;
}

void QFCommunicationManager::enableLogs(bool enable) { kShouldEnableLogs = enable; }
