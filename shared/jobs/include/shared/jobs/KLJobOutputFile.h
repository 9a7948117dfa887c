#pragma once

#include "platform/foundation/Error.h"

#include <QString>

// The file a job writes in place of its destination: hidden, beside the
// destination (so that the last step is a rename on one volume), made empty
// and new for the job alone. commit() puts the whole output in the
// destination's place in one step, replacing what was there; until then the
// destination is untouched. An output file that is not committed removes
// itself when it goes away, so a job that fails or is cancelled leaves
// nothing behind.
class KLJobOutputFile
{
public:
    // An error when no file can be made beside destination (its folder
    // missing or closed to the user, the volume read-only).
    static platform::Result<KLJobOutputFile> create(const QString &destination);

    KLJobOutputFile(KLJobOutputFile &&other) noexcept;
    KLJobOutputFile &operator=(KLJobOutputFile &&other) noexcept;
    KLJobOutputFile(const KLJobOutputFile &) = delete;
    KLJobOutputFile &operator=(const KLJobOutputFile &) = delete;
    ~KLJobOutputFile();

    const QString &destination() const { return mDestination; }
    const QString &temporaryPath() const { return mTemporaryPath; }

    // Waits for the written data to be on the disk, then gives the file the
    // destination's path. On an error the file is removed.
    platform::Error commit();
    // Removes the file, whatever has been written into it.
    void discard();

private:
    KLJobOutputFile(QString destination, QString temporaryPath);

    QString mDestination;
    QString mTemporaryPath;
};
