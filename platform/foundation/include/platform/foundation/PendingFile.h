#pragma once

#include "platform/foundation/Error.h"

#include <QString>

namespace platform {

// The file a long write fills in place of its destination (an export, a
// download): hidden, beside the destination (so that the last step is a
// rename on one volume), made empty and new for this writer alone, with O_EXCL
// semantics, so that no link is followed and nothing is taken over. commit()
// puts the whole file in the destination's place in one step, replacing what
// was there; until then the destination is untouched. A pending file that is
// not committed removes itself when it goes away, so a write that fails or is
// cancelled leaves nothing behind.
class PendingFile
{
public:
    // TemporaryItemError of FileUtilities when no file can be made beside
    // destination (its folder missing or closed to the user, the volume
    // read-only): the description names the destination, the failure reason
    // says why.
    static Result<PendingFile> create(const QString &destination);

    PendingFile(PendingFile &&other) noexcept;
    PendingFile &operator=(PendingFile &&other) noexcept;
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile();

    const QString &destination() const { return mDestination; }
    // ".<destination's name>.<random>.part" beside it; empty once committed or discarded.
    const QString &temporaryPath() const { return mTemporaryPath; }

    // Waits for the written data to be on the disk, then gives the file the
    // destination's path. On an error the file is removed.
    Error commit();
    // Removes the file, whatever has been written into it.
    void discard();

private:
    PendingFile(QString destination, QString temporaryPath);

    QString mDestination;
    QString mTemporaryPath;
};

} // namespace platform
