#pragma once

#include "shared/jobs/KLWorkerJob.h"

#include "testsupport/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/types.h>

namespace jobtest {

// A folder for a destination; the job's output and anything it leaves there show.
class JobFolder
{
public:
    QString path(const QString &name) const { return mFolder.filePath(name); }
    QStringList entries() const
    {
        return QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir mFolder;
};

struct Outcome
{
    KLJobState state = KLJobState::Pending;
    int endings = 0;
    double lastProgress = 0;
};

// Starts the job (and cancels it at once when told) and handles events until
// it has ended; progress reports call onProgress with their count.
inline Outcome runToEnd(KLWorkerJob &job, const std::function<void(int)> &onProgress = {}, bool cancelAtStart = false)
{
    Outcome outcome;
    int progressReports = 0;
    QObject::connect(&job, &KLJob::progressChanged, [&](double fraction) {
        outcome.lastProgress = fraction;
        if (onProgress)
            onProgress(++progressReports);
    });
    QObject::connect(&job, &KLJob::ended, [&](KLJobState state) {
        outcome.state = state;
        ++outcome.endings;
    });
    EXPECT_TRUE(job.start());
    if (cancelAtStart)
        job.cancel();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return outcome.endings > 0; }, std::chrono::seconds(60)));
    return outcome;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The processes this test program started, from /proc.
inline QList<pid_t> childProcesses()
{
    QList<pid_t> children;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray &child : readAll(tasks.filePath(task + QStringLiteral("/children"))).split(' ')) {
            if (!child.trimmed().isEmpty())
                children.append(pid_t(child.trimmed().toInt()));
        }
    }
    return children;
}

} // namespace jobtest
