#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Update archives written entry by entry through libarchive, with names and
// link targets no folder on disk could give (absolute targets, paths through
// links).
namespace testsupport {

struct ArchiveEntry
{
    enum class Kind { File,
                      Folder,
                      SymbolicLink,
                      HardLink };
    Kind kind = Kind::File;
    QString name;
    // A file's content.
    QByteArray content;
    // A link's target, as the archive stores it.
    QString target;
};

enum class ArchiveFormat { Zip,
                           Tar };

// The archive of `entries` in that order; empty when libarchive failed.
QByteArray updateArchive(ArchiveFormat format, const QList<ArchiveEntry> &entries);

} // namespace testsupport
