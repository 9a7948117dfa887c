#include "KitStatusLog.h"

#include <cstdio>

void logKitStatus(const KitLogSite &site, qint64 status, int line)
{
    std::printf("%s Error: %lld ->  %s:  %d\n", site.area, static_cast<long long>(status), site.sourcePath, line);
    std::fflush(stdout);
}

qint32 loggedStatus(const KitLogSite &site, qint32 status, int line)
{
    if (status)
        logKitStatus(site, status, line);
    return status;
}
