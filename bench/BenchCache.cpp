/*
 * Keeps costly benchmark inputs beside the program's own folder, found again by name alone, so a
 * changed recipe needs a new name or an emptied folder.
 */
#include "BenchCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace bench {

QString cachedFile(const QString &name, const std::function<QString(const QString &partialPath)> &make)
{
    const QString folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath()
        + QStringLiteral("/../bench-cache");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    if (QFile::exists(path))
        return path;
    std::fprintf(stderr, "Making %s once\n", qPrintable(path));
    const QFileInfo info(path);
    // The suffix stays last, "a.mp4" becoming "a.partial.mp4", so a writer that picks its format
    // by extension still works.
    const QString partial = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".partial.")
        + info.suffix();
    if (const QString error = make(partial); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::abort();
    }
    QFile::rename(partial, path);
    return path;
}

} // namespace bench
