#pragma once

#include <QString>
#include <QStringList>

// CPU time measured beside a peer program: this process's, and that of a
// program run to its end (from the children's resource usage).
namespace benchcpu {

double processSeconds();
double childrenSeconds();
// The program's CPU seconds; -1 when it did not run or failed.
double programSeconds(const QString &program, const QStringList &arguments);

} // namespace benchcpu
