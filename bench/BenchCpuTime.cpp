/*
 * Reads CPU clocks, not wall time, so waiting for a disk or a processor does not count.
 */
#include "BenchCpuTime.h"

#include <QProcess>

#include <sys/resource.h>

#include <ctime>

namespace benchcpu {

double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double processSeconds(pid_t process)
{
    clockid_t clock {};
    timespec now {};
    // Both calls give 0 on success; the first returns its error number directly instead of -1.
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &now) != 0)
        return 0.0;
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double childrenSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double programSeconds(const QString &program, const QStringList &arguments)
{
    // The system adds a child's usage only once it has been waited for, hence the second reading
    // after waitForFinished(). Another child reaped in between would be counted too.
    const double before = childrenSeconds();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? childrenSeconds() - before : -1;
}

} // namespace benchcpu
