/*
 * Runs one file query on a worker thread and waits for it up to a time limit. abortSearch can be
 * called from another thread meanwhile: mMutex guards the shared pointer to the query, which is
 * set only while a search lasts.
 */
#include "shared/library/KLFileManager.h"

#include <chrono>
#include <condition_variable>
#include <thread>

namespace {

// What the query's thread hands back.
struct SearchState
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    QStringList filePaths;
};

} // namespace

std::optional<QStringList> KLFileManager::checkForFileWithExtension(const QString &pattern)
{
    auto query = std::make_shared<KLQueryExeutor>(pattern, mScopes);
    {
        const std::lock_guard lock(mMutex);
        mQueryExecution = query;
    }
    auto state = std::make_shared<SearchState>();
    std::thread worker([query, state] {
        QStringList found = query->main();
        const std::lock_guard lock(state->mutex);
        state->filePaths = std::move(found);
        state->finished = true;
        state->done.notify_all();
    });
    bool inTime = false;
    {
        std::unique_lock lock(state->mutex);
        inTime = state->done.wait_for(lock, std::chrono::duration<double>(mTimeoutInterval),
                                      [&state] { return state->finished; });
    }
    // Must be read before stopSearching below, so that it tells of an abort from outside and not
    // of this method's own stop.
    const bool aborted = query->isStopped();
    query->stopSearching();
    // After the join the worker no longer writes, so filePaths can be read without the lock.
    worker.join();
    {
        const std::lock_guard lock(mMutex);
        mQueryExecution.reset();
    }
    if (!inTime || aborted)
        return std::nullopt;
    return state->filePaths;
}

void KLFileManager::abortSearch()
{
    const std::lock_guard lock(mMutex);
    if (mQueryExecution)
        mQueryExecution->stopSearching();
}
