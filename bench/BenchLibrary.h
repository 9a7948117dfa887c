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

} // namespace bench
