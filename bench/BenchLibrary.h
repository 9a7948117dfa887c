#pragma once

#include "shared/library/KLOrganizerHandler.h"

#include <QTemporaryDir>

#include <memory>

namespace bench {

// A library package of `documents` rows, the first `trashed` of them in the
// trash with a bundle folder each, set as the library location and opened
// by a new organizer, loaded.
class BenchLibrary
{
public:
    BenchLibrary(int documents, int trashed);
    ~BenchLibrary();

    QString packagePath() const { return mPackage.path(); }

    QTemporaryDir mPackage;
    std::unique_ptr<KLOrganizerHandler> organizer;
};

} // namespace bench
