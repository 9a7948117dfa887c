#pragma once

#include "shared/library/KLOrganizerHandler.h"

#include <QTemporaryDir>

#include <memory>

namespace bench {

// A package of documents named "Screen capture <n>", every tenth a movie,
// one a minute older than the one before, the first `trashed` of them in the
// trash with a bundle folder each, opened by a new organizer. With
// thumbnails, every image gets its bundle with a thumbnail picture, as the
// browser reads it.
class BenchLibrary
{
public:
    BenchLibrary(int documents, int trashed, bool withThumbnails = false);
    ~BenchLibrary();
    BenchLibrary(const BenchLibrary &) = delete;
    BenchLibrary &operator=(const BenchLibrary &) = delete;

    QString packagePath() const { return mPackage.path(); }

    QTemporaryDir mPackage;
    std::unique_ptr<KLOrganizerHandler> organizer;
};

// A bundle folder for each of the first documents of such a package,
// holding a picture of 4 KiB, as a library a year of captures leaves.
void writeBundles(const QString &packagePath, int documents);

// The same documents' rows at the package path, which becomes the library's
// location, with their bundles; the database is closed afterwards.
void writeLibraryWithBundles(const QString &packagePath, int documents);

} // namespace bench
