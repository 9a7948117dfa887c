#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>
#include <optional>

namespace platform {

inline const QString kFileErrorDomain = QStringLiteral("PixmosaFileErrorDomain");

// Small file-system helpers. Errors carry the path under kFilePathErrorKey;
// those of a write also the system's cause alone under
// kLocalizedFailureReasonKey ("Read-only file system").
class FileUtilities
{
public:
    enum ErrorCode : qint64 {
        WriteError = 1,           // the file could not be written
        CreateDirectoryError = 2, // the folder could not be made, e.g. a file is in its way
        TemporaryItemError = 3,   // no temporary file or folder could be made
        VolumeInfoError = 4,      // the volume of the path could not be examined
        DiskFullError = 5,        // the volume has no room left for the data (ENOSPC)
        MoveError = 6,            // the item could not be moved
        ItemExistsError = 7,      // something is in the place an item was to be moved to
    };

    // The current user's home folder from the user database (the account's entry,
    // whatever HOME says); $HOME when the database has no entry.
    static QString userHomeDirectory();

    // Whether the current user may read, or write, the file or folder at path,
    // as the system decides for the user's real identity (permissions, access
    // lists, read-only mounts); false when nothing is at path.
    static bool isReadableByUser(const QString &path);
    static bool isWritableByUser(const QString &path);

    // The value of the extended attribute name ("user.xdg.comment") of the file
    // or folder at path; absent when it has none or it cannot be read.
    static std::optional<QByteArray> extendedAttribute(const QString &path, const QString &name);

    // Bytes the user may still write on the volume that holds path. The path
    // need not exist yet: its nearest existing ancestor is examined.
    static Result<qint64> freeSpaceForPath(const QString &path);

    // Replaces (or creates) the file with data through a temporary file beside it,
    // so that readers see the old or the new content, never a part. The folder
    // must exist. An existing file keeps its permissions. A volume without room
    // for the data answers DiskFullError.
    static Error writeFileAtomically(const QString &path, const QByteArray &data);
    // Whether the file name is that of the temporary file of such a write,
    // which a program stopped in the middle of it leaves behind.
    static bool isAtomicWriteTemporary(const QString &fileName);
    // Writes data into a new file at path, where nothing may be yet (a link
    // there is never followed), without waiting for the disk: syncFiles()
    // does. A volume without room answers DiskFullError; a failed write
    // leaves no file.
    static Error writeNewFile(const QString &path, const QByteArray &data);
    // Returns once the data of every file is on the disk, the writes of all
    // of them started together. The first failure (DiskFullError when space
    // ran out while the data was placed).
    static Error syncFiles(const QStringList &paths);
    // Gives the file at `existing` a second name at `path`, where nothing may
    // be yet: the data is stored once for both (a file written by moving a new
    // file over one name leaves the other as it was). Where the volume keeps
    // no second names, the file's data is written anew at `path`.
    static Error shareFile(const QString &existing, const QString &path);

    // Gives the file or folder at `from` the path `to` in one step. The first
    // replaces a file at `to`; the second never replaces anything and answers
    // ItemExistsError when something is there. Both stay on one volume.
    static Error moveReplacing(const QString &from, const QString &to);
    static Error moveWithoutReplacing(const QString &from, const QString &to);

    // Copies the file, or the folder with everything in it, to `to`, where
    // nothing may be yet. Symbolic links are left out, never followed. A
    // volume without room answers DiskFullError; what was copied of a
    // failed copy is removed again.
    static Error copyItem(const QString &from, const QString &to);

    // Removes the file, the link (never what it points to) or the folder with
    // everything in it, whichever is at path; nothing there is no failure.
    static void removeItem(const QString &path);

    // Sets the extended attribute name ("user.xdg.tags") of the file or folder
    // at path; an error when the file system keeps none.
    static Error setExtendedAttribute(const QString &path, const QString &name, const QByteArray &value);

    // Whether path names something below folder, both with their links
    // resolved; false when either does not exist.
    static bool isInsideFolder(const QString &path, const QString &folder);

    // Makes the folder and any missing folders above it; no error when it exists.
    static Error createDirectory(const QString &path);
    // Makes the folders above it when missing, then the folder itself only
    // when nothing is at its path: true when this call made it. Of several
    // processes claiming one path at once, exactly one succeeds.
    static bool claimDirectory(const QString &path);

    // A new, open, empty file with a unique name in the user's temporary folder,
    // readable only by the user and removed when the object goes away (unless
    // setAutoRemove(false)). The name starts with prefix and ends with suffix
    // (e.g. ".png"); folder parts of prefix are dropped.
    static Result<std::unique_ptr<QTemporaryFile>> createTemporaryFile(
        const QString &prefix, const QString &suffix = QString());

    // A new folder with a unique name in the user's temporary folder, removed with
    // its content when the object goes away (unless setAutoRemove(false)).
    static Result<std::unique_ptr<QTemporaryDir>> createTemporaryDirectory(const QString &prefix);
};

} // namespace platform
