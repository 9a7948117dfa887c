#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

// Where files and captures from outside enter the library: files opened from
// the file manager or the command line, and images handed over by the
// browser extension. The library's import and document engine take these
// over; until they do, each call says in the log that it is not yet
// available and what it was given.
class KLImportEntry
{
public:
    KLImportEntry() = delete;

    static void importPaths(const QStringList &paths);
    // One image document per capture dictionary ("CapturedImage" and the page's details).
    static void createImageDocuments(const QList<QVariantMap> &captures);
};
