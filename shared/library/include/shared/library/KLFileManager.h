#pragma once

#include "shared/library/KLQueryExeutor.h"

#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

// A search with a time limit: the query runs on a thread of its own while
// the caller waits, at most timeoutInterval seconds.
class KLFileManager
{
public:
    double timeoutInterval() const { return mTimeoutInterval; }
    void setTimeoutInterval(double seconds) { mTimeoutInterval = seconds; }
    // Where the query looks; the home folder and the mounted volumes by default.
    void setScopes(QStringList scopes) { mScopes = std::move(scopes); }

    // The items found, or nothing when the time ran out or the search was
    // aborted first. Blocks the calling thread meanwhile.
    std::optional<QStringList> checkForFileWithExtension(const QString &pattern);
    // From another thread: ends the running search, which then answers nothing.
    void abortSearch();

private:
    double mTimeoutInterval = 45;
    QStringList mScopes = KLQueryExeutor::defaultScopes();
    std::mutex mMutex;
    std::shared_ptr<KLQueryExeutor> mQueryExecution;
};
