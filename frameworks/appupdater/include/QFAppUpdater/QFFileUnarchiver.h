#pragma once

#include "QFAppUpdater/QFAppUpdaterExport.h"

#include "platform/foundation/Error.h"

#include <QString>

// Unpacks a zip or tar archive (compressed or not) into a folder, all or
// nothing. Before a byte is written, every entry is checked: an absolute
// path, a ".." component, a link that leads outside the folder, a device,
// a pipe or a socket refuses the whole archive. The entries are unpacked
// into a hidden folder beside their destination and moved into place once
// all of them are whole. Only for files whose signature was checked.
class QFAPPUPDATER_EXPORT QFFileUnarchiver
{
public:
    QFFileUnarchiver() = delete;

    // The null error, or kQFAppUpdater_archiveError naming the first entry
    // refused or the damage; the folder is then as it was.
    static platform::Error unarchiveFile(const QString &archivePath, const QString &folder);
};
