#pragma once

#include "QFAppUpdater/QFAppUpdaterExport.h"

#include "platform/foundation/Error.h"

#include <QString>

// The end of a download: the verified file, or why there is none.
struct QFAPPUPDATER_EXPORT QFDownloaderResponse
{
    bool downloadStatus = false;
    platform::Error downloadError;
    // The verified file; empty on a failure.
    QString filePath;
};
