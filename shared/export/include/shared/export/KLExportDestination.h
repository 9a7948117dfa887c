#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

// The place an export writes: a hidden item beside the destination (so that
// the last step is a rename on one volume), which takes the destination's
// name only once it is whole. Until then nothing at the destination changes;
// what is not committed is removed when the object goes away, so a failed
// export leaves nothing behind. The item is a file or a folder (a bundle).
//
// Exports are copies (the document stays in the library), so their data is
// not flushed to the disk before the rename.
class KLExportDestination
{
public:
    enum class Existing { Replace, // an item at the destination gives way
                          Keep };  // the commit fails with FileUtilities::ItemExistsError

    KLExportDestination(QString destination, Existing existing);
    ~KLExportDestination();
    KLExportDestination(const KLExportDestination &) = delete;
    KLExportDestination &operator=(const KLExportDestination &) = delete;

    const QString &destination() const { return mDestination; }
    // Nothing is there yet; the writer makes it.
    const QString &temporaryPath() const { return mTemporaryPath; }

    // The destination's folder exists and the user may write in it; an error
    // naming the folder otherwise.
    platform::Error checkFolder() const;
    // Writes the bytes as the temporary file (FileUtilities::DiskFullError
    // when the volume runs full).
    platform::Error writeData(const QByteArray &data) const;
    // Gives the temporary item the destination's name.
    platform::Error commit();

private:
    platform::Error replaceFolder();
    void discard();

    QString mDestination;
    QString mTemporaryPath;
    Existing mExisting;
};
