#pragma once

#include <QtGlobal>

// Where a kit class logs its failed calls: "<area> Error: <status> ->
// <source path>:  <line>", one line on standard output, flushed at once.
struct KitLogSite
{
    const char *area;
    const char *sourcePath;
};

void logKitStatus(const KitLogSite &site, qint64 status, int line);
// Logs a status that is not 0, and answers it.
qint32 loggedStatus(const KitLogSite &site, qint32 status, int line);
