#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>

namespace platform {

inline const QString kApplicationLauncherErrorDomain = QStringLiteral("pixmosa.platform.ApplicationLauncher");

enum ApplicationLauncherErrorCode : qint64 {
    kApplicationLauncherEntryNotFound = 1, // no desktop entry of that id (any more)
    kApplicationLauncherFailed = 2,        // the entry is broken, or its program did not start
};

// Opens files with a program of the desktop as the file manager does: through
// the program's desktop entry, whose Exec line gets the files by its field
// codes (%f and %u once per file, %F and %U all at once) and is run as an
// argument vector, never by a shell, with the entry's own working folder and
// environment. Main thread.
class ApplicationLauncher
{
public:
    ApplicationLauncher() = delete;

    // The file of the desktop entry of that id ("org.example.Viewer.desktop")
    // in the applications folders, the user's own first; empty when none.
    static QString desktopEntryPath(const QString &desktopId);
    // Starts the entry's program with the files; returns once it has started.
    [[nodiscard]] static Error openFiles(const QString &desktopId, const QStringList &paths);
    // The program the entry's Exec line runs, as a path when it is found;
    // empty when the entry is gone or cannot be read.
    static QString executable(const QString &desktopId);
    // The same with addresses, such as a mailto: address for a mail program
    // (its Exec line's %u and %U take them as they are).
    [[nodiscard]] static Error openURIs(const QString &desktopId, const QStringList &uris);
};

} // namespace platform
