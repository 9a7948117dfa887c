#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// CPU time measured beside a peer program: this process's, and that of a
// program run to its end (from the children's resource usage).
namespace benchcpu {

double processSeconds();
// The CPU time of another running process (all its threads, also those that
// ended, as the scheduler counts it in nanoseconds); 0 when it cannot be read.
double processSeconds(pid_t process);
double childrenSeconds();
// The program's CPU seconds; -1 when it did not run or failed.
double programSeconds(const QString &program, const QStringList &arguments);

} // namespace benchcpu
