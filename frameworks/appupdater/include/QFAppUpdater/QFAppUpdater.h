#pragma once

// The public face of libQFAppUpdater.

#include "QFAppUpdater/QFAppUpdaterErrors.h"
#include "QFAppUpdater/QFAppUpdaterExport.h"
#include "QFAppUpdater/QFDownloader.h"
#include "QFAppUpdater/QFDownloaderResponse.h"
#include "QFAppUpdater/QFFileUnarchiver.h"
#include "QFAppUpdater/QFSignatureVerifier.h"
#include "QFAppUpdater/QFUpdateHandler.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project and
// project version), null-terminated.
QFAPPUPDATER_EXPORT extern const double QFAppUpdaterVersionNumber;
QFAPPUPDATER_EXPORT extern const char QFAppUpdaterVersionString[];
}
