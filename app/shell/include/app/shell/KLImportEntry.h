#pragma once

#include "shared/capturedocuments/KLCaptureInfo.h"

#include <QList>
#include <QStringList>

class KLQueuedImports;

// Where files and captures from outside enter the library: files opened from
// the file manager or the command line go through the library's import (with
// its progress sheet on the main window); images handed over by the browser
// extension become image documents as captures do, through the document
// engine, which announces them once they are written and listed.
class KLImportEntry
{
public:
    KLImportEntry() = delete;

    // Into the program's queue of imports.
    static void importPaths(KLQueuedImports &imports, const QStringList &paths);
    // One image document per capture, of a web page (the picture, its name
    // and the page's details).
    static void createImageDocuments(const QList<KLCaptureInfo> &captures);
};
