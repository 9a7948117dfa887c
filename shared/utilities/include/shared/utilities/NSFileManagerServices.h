#pragma once

#include <QString>

namespace platform {
class UserDefaults;
}
#include <QtGlobal>
#include <optional>

// File-system questions about library locations.
class NSFileManagerServices
{
public:
    // True when nothing exists at the path; otherwise only a folder that is
    // both writable and readable.
    static bool isAuthenticLibraryPath(const QString &path);
    // True when nothing exists at the path; otherwise only a readable folder.
    static bool isReadableAtPath(const QString &path);
    // True only when something exists at the path that is readable but not writable.
    static bool isReadonlyPath(const QString &path);
    // Free bytes of the volume holding the path; empty on error.
    static std::optional<qint64> freeSpaceFromFileOnDrive(const QString &path);
    // Size in bytes of the item; empty when it cannot be read.
    static std::optional<qint64> fileSize(const QString &path);
    // Sum of the sizes of all files below the folder, hidden ones included.
    // Symbolic links are counted as links and never followed, so a link
    // cycle cannot loop; unreadable items count as 0.
    static quint64 folderSizeWithPath(const QString &path);
    // Makes the folder (with intermediate folders) and, when it is a usable
    // library folder, records it under "ChooseLibraryPath" with an empty
    // "LibraryLocationBookmark" (plain paths need no bookmark) and saves the
    // defaults. False, with nothing stored, when the folder is not usable.
    static bool secureAccessToLocation(const QString &path, platform::UserDefaults &defaults);
    // The path unchanged when its extension is the package extension;
    // otherwise the folder is made (a failure is logged) and the answer is
    // "<path>/<last component>.<packageExtension>".
    static QString libraryURLWithExtensionForURL(const QString &path, const QString &packageExtension);
    // Linux runs applications where they lie: never translocated.
    static bool isTranslocatedURL(const QString &path, QString *originalPath = nullptr);
};
