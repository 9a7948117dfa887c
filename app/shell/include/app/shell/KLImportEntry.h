#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

// Where files and captures from outside enter the library: files opened from
// the file manager or the command line go through the library's import (with
// its progress sheet on the main window); images handed over by the browser
// extension are not yet taken: that call says so in the log.
class KLImportEntry
{
public:
    KLImportEntry() = delete;

    static void importPaths(const QStringList &paths);
    // One image document per capture dictionary ("CapturedImage" and the page's details).
    static void createImageDocuments(const QList<QVariantMap> &captures);
};
