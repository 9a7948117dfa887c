#pragma once

#include <QString>
#include <QStringList>

// Starts a program again once a process has ended: a detached background job
// checks every 0.2 s, at most 3000 times (10 minutes), whether the process
// still exists, and when it is gone starts the program with its arguments.
// When the process outlives the checks, nothing is started. The job's output
// is discarded. The program and arguments are handed to the job as arguments,
// never as part of its script.
class KLApplicationRelauncher
{
public:
    // Whether the job could be started.
    static bool relaunchAfterExit(qint64 processId, const QString &program, const QStringList &arguments = {});
};
