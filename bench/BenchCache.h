#pragma once

#include <QString>

#include <functional>

namespace bench {

// Inputs the benchmarks make once and keep in the build tree beside the
// benchmark program (bench-cache/) for later runs. The path of `name` there,
// made first by `make` when missing: `make` writes the file at the path it is
// given (a partial name, renamed when done) and answers what failed, empty on
// success; a failure ends the program.
QString cachedFile(const QString &name, const std::function<QString(const QString &partialPath)> &make);

} // namespace bench
